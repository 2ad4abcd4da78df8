/*
 * Compiles a vertex and a fragment shader, links them and remembers uniform locations by name.
 * Build works on fresh GL objects and replaces the held program only after a successful link, so a
 * failed build leaves the former program and its locations in use. Failures come back as text
 * naming the program and the stage.
 */
#include "platform/desktop/GlProgram.h"

#include <fmt/core.h>
#include "platform/desktop/Gl.h"

#include <string_view>
#include <vector>

namespace zv {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the closing null and is 0 without a log. One zeroed char at
    // least makes the result a valid empty string then.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

#ifdef __EMSCRIPTEN__
// WebGL2 takes OpenGL ES 3.0 shaders: the same language but for the version line and default precisions.
std::string ForThisGl(const char* source) {
    constexpr std::string_view desktop = "#version 330 core\n";
    std::string_view text = source;
    // The version directive must come first in a GLSL source, so the desktop line is taken off
    // before the ES header goes in front.
    if (text.substr(0, desktop.size()) == desktop) text.remove_prefix(desktop.size());
    return std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n").append(text);
}
#else
const char* ForThisGl(const char* source) { return source; }
#endif

GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const auto text = ForThisGl(source);
    // `text` is a std::string in the browser and a plain pointer elsewhere; &text[0] yields the
    // characters of either.
    const char* sourceText = &text[0];
    glShaderSource(shader, 1, &sourceText, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    std::string stageError;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
    if (!vs) {
        error = fmt::format("{0} vertex shader: {1}", name, stageError);
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError);
    if (!fs) {
        glDeleteShader(vs);
        error = fmt::format("{0} fragment shader: {1}", name, stageError);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion, and frees it along with the program, so
    // nothing has to keep these names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = fmt::format("{0} program: {1}", name, InfoLog(p, true));
        glDeleteProgram(p);
        return false;
    }
    if (program) glDeleteProgram(program);
    program = p;
    // Locations belong to one linked program, so those of the replaced one must not be reused.
    uniforms.clear();
    return true;
}

void GlProgram::Use() const { glUseProgram(program); }

int GlProgram::Uniform(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    int location = glGetUniformLocation(program, name);
    // A location of -1 is stored too, so an absent uniform is looked up only once.
    uniforms.emplace(name, location);
    return location;
}

}  // namespace zv
