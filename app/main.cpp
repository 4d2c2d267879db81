/*
 * Parses the arguments, then either prints the parser's text and returns its exit code, or runs
 * the app with the parsed options.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  App::ParseResult parsed = App::ParseCommandLine(args);
  if (parsed.exitCode) {
    std::fputs(parsed.output.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
    return *parsed.exitCode;
  }
  return App::Run(parsed.options);
}
