/*
 * Sets up the attribute pointers that let one instanced draw take mesh vertices from one buffer
 * and per-draw values from another. Offsets and strides come from the C++ structs, so only
 * locations, component counts and types must be kept in step with the shader by hand. The caller
 * binds the vertex array and the mesh's array buffer beforehand, and the instance buffer is left
 * bound afterwards.
 */
#include "platform/desktop/GlInstance.h"

#include "platform/desktop/Gl.h"

#include <cstddef>

namespace zv {

void GlInstance::DescribeAttributes(unsigned instanceBuffer) {
    using V = Mesh::Vertex;
    const auto stride = static_cast<GLsizei>(sizeof(V));
    auto vertex = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    vertex(Location::Position, 3, offsetof(V, position));
    vertex(Location::Normal, 3, offsetof(V, normal));
    vertex(Location::Uv, 2, offsetof(V, uv));
    vertex(Location::Color, 4, offsetof(V, color));

    // Each attribute pointer remembers the array buffer bound when it is set, so the four vertex
    // attributes must come before this bind.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto istride = static_cast<GLsizei>(sizeof(GlInstance));
    auto instance = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(location, 1);
    };
    // A 4 x 4 matrix attribute takes one location per column, here 4 to 7, each one Vec4 further
    // into model.
    for (unsigned c = 0; c < 4; ++c) instance(Location::Model + c, 4, offsetof(GlInstance, model) + c * sizeof(Vec4));
    instance(Location::NormalMatrix + 0, 3, offsetof(GlInstance, normal0));
    instance(Location::NormalMatrix + 1, 3, offsetof(GlInstance, normal1));
    instance(Location::NormalMatrix + 2, 3, offsetof(GlInstance, normal2));
    instance(Location::InstanceColor, 4, offsetof(GlInstance, color));
    instance(Location::Emission, 4, offsetof(GlInstance, emission));
    instance(Location::UvTransform, 4, offsetof(GlInstance, uvTransform));
}

}  // namespace zv
