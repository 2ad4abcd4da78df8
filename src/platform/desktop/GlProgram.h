#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace zv {

// A linked GLSL program with its uniform locations looked up once by name.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False, with the compiler's log in `error`, when a stage does not compile or link.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    bool IsValid() const { return program != 0; }
    // -1 for uniforms the compiler removed, which GL then ignores.
    int Uniform(const char* name);

private:
    unsigned program = 0;
    std::unordered_map<std::string, int> uniforms;
};

}  // namespace zv
