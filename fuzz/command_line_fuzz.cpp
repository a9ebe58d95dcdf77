// The command line: the input is the arguments, separated by NUL bytes. Parsing and the checks
// of values and combinations run exactly as the game's own main does; nothing is played.
#include <iostream>
#include <sstream>

#define main FortfireMainOfTheGame
#include "../src/main.cpp"
#undef main

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return -1;
  fuzz::Input input(data, size);
  std::vector<std::string> words{"fortfire"};
  while (!input.Empty() && words.size() < 64) words.emplace_back(input.Part());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  std::ostringstream said;
  auto* const err = std::cerr.rdbuf(said.rdbuf());
  auto* const out = std::cout.rdbuf(said.rdbuf());
  CLI::App app{"fortfire"};
  Options options;
  DescribeOptions(app, options);
  int width = 0, height = 0;
  const auto status = ParseCommandLine(app, static_cast<int>(words.size()), argv.data(), options, width, height);
  std::cerr.rdbuf(err);
  std::cout.rdbuf(out);
  // Whatever was accepted is something the game can act on.
  if (!status) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) __builtin_trap();
    if (options.seconds && !(std::isfinite(*options.seconds) && *options.seconds > 0)) __builtin_trap();
    if (options.fps && (*options.fps < 0 || *options.fps > 1000)) __builtin_trap();
  }
  return 0;
}
