#include "platform/automation/RunScript.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/automation/ScriptDriver.h"
#include "platform/automation/ScriptLine.h"

namespace platform {

namespace {

// The report's own keys first, so a reader sees at a glance which line did what.
std::string ReportLine(const nlohmann::json& result) {
  nlohmann::ordered_json line;
  for (const char* key : {"line", "command", "ok", "error"})
    if (result.contains(key)) line[key] = result[key];
  for (auto& [key, value] : result.items())
    if (!line.contains(key)) line[key] = value;
  // Text from the game that is not UTF-8 is shown with replacement characters rather than
  // losing the line.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The next line, ended by LF, CR LF or CR. Bytes past ScriptLine::MAX_BYTES are read and dropped
// (the line, one byte too long, then fails to parse), so a huge line never fills memory.
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer || !in.good()) return false;
  bool any = false;
  while (true) {
    int c = 0;
    try {
      c = buffer->sbumpc();
    } catch (...) {  // as the stream's own reads do: a failing source marks the stream bad
      in.setstate(std::ios::badbit);
      return false;
    }
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    if (c == '\r') {
      try {
        if (buffer->sgetc() == '\n') buffer->sbumpc();
      } catch (...) {
        in.setstate(std::ios::badbit);
      }
      return true;
    }
    if (line.size() <= ScriptLine::MAX_BYTES) line.push_back(static_cast<char>(c));
  }
}

}  // namespace

int RunScript(Engine& engine, std::istream& script, std::ostream& out, std::ostream& err,
              const ScriptOptions& options) {
  ScriptDriver driver(engine, options);
  driver.onResult = [&out](const nlohmann::json& result) { out << ReportLine(result) << std::endl; };
  driver.onError = [&err](const std::string& line) { err << line << std::endl; };
  std::string text;
  while (!driver.Ended() && ReadLine(script, text)) {
    driver.Feed(text);
    driver.RunAll();
  }
  if (script.bad()) {
    err << options.scriptName << ": reading the script failed after line " << driver.LinesFed() << std::endl;
    return 2;
  }
  return driver.ExitStatus();
}

int RunScriptFile(Engine& engine, const std::string& file, std::ostream& out, std::ostream& err,
                  ScriptOptions options) {
  if (file == "-") {
    if (options.scriptName.empty()) options.scriptName = "<stdin>";
    return RunScript(engine, std::cin, out, err, options);
  }
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    err << file << ": is a folder, not a script" << std::endl;
    return 2;
  }
  std::ifstream stream(file);
  if (!stream) {
    err << file << ": cannot read the script" << std::endl;
    return 2;
  }
  if (options.scriptName.empty()) options.scriptName = file;
  return RunScript(engine, stream, out, err, options);
}

}  // namespace platform
