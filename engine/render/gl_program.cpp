/*
 * Turns a pair of GLSL stage sources into a linked GL program. BuildProgram compiles the vertex
 * stage, then the fragment stage, through Compile and links them; the first step that fails ends
 * the build, frees what was made so far and returns 0, with the driver's log behind the program's
 * name and the failing step.
 */
#include "engine/render/gl_program.hpp"

#include <iterator>
#include <vector>

namespace Engine::Gl {

namespace {

GLuint Compile(GLenum stage, const char* body, bool gles, std::string& log) {
  const char* version = gles ? ShaderSources::kGlesVersion : ShaderSources::kDesktopVersion;
  // The version line goes first because GLSL allows nothing but comments and blanks before
  // `#version`.
  const char* sources[] = {version, ShaderSources::kPrelude, body};
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, static_cast<GLsizei>(std::size(sources)), sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The driver may report a length of 0; the single zeroed byte then still reads as an empty
    // string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    log = text.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint BuildProgram(const char* vertex, const char* fragment, bool gles, const std::string& name,
                    std::string& error) {
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, gles, log);
  if (!vs) {
    error = name + " vertex shader: " + log;
    return 0;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, gles, log);
  if (!fs) {
    glDeleteShader(vs);
    error = name + " fragment shader: " + log;
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked here and go away with the program, so nobody has to keep
  // their names.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program, length, nullptr, text.data());
    error = name + " link: " + text.data();
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace Engine::Gl
