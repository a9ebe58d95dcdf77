/*
 * Finds files that reach themselves through the names they contain, by a depth-first search. The
 * CycleSearch constructor reads the files and turns strings equal to a known path into edges; Run
 * then visits the files, keeping the current chain on a stack. An edge back into that chain closes
 * a loop, which Report records unless it was already found from another starting point.
 */
#include "app/DataValidatorCycles.h"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/data/JsonText.h"

namespace fortfire {

namespace {

using Json = nlohmann::json;

struct Reference {
  std::string target;
  std::string jsonPath;
};

// Every string in the document that names one of the files, with where it stands. Object names,
// references inside a template ({"ref": ...}) and comments name objects and people, not files.
void CollectReferences(const Json& node, const std::string& at, const std::set<std::string>& files,
                       std::vector<Reference>& out) {
  if (node.is_string()) {
    // Only a whole string equal to a known path counts, not a path inside a longer text.
    if (files.count(node.get<std::string>())) out.push_back({node.get<std::string>(), at.empty() ? "/" : at});
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i) CollectReferences(node[i], at + "/" + std::to_string(i), files, out);
  } else if (node.is_object()) {
    for (const auto& [key, value] : node.items())
      if (key != "name" && key != "ref" && key != "comment") CollectReferences(value, at + "/" + key, files, out);
  }
}

class CycleSearch {
 public:
  CycleSearch(const std::string& root, const std::vector<std::string>& files) : _root(root) {
    const std::set<std::string> known(files.begin(), files.end());
    for (const std::string& file : files) {
      try {
        CollectReferences(platform::ReadJsonFile(FileOf(file)), "", known, _edges[file]);
      } catch (const std::exception&) {
        // Unreadable files are reported by their own checks.
      }
    }
  }

  std::vector<platform::DataError> Run() {
    for (const auto& [file, refs] : _edges)
      if (!_done.count(file)) Visit(file);
    return std::move(_problems);
  }

 private:
  std::string FileOf(const std::string& path) const { return _root + "/" + path + ".json"; }

  // A file is unvisited, on the stack or done. Done files are not entered again, which keeps the
  // search short when many templates share a child.
  void Visit(const std::string& file) {
    _stack.push_back(file);
    _onStack.insert(file);
    // A file that couldn't be read may have no entry, and this adds an empty one. That is fine in
    // the middle of the walks, as inserting into a std::map leaves its iterators and references
    // valid.
    for (const Reference& ref : _edges[file]) {
      if (_onStack.count(ref.target)) {
        Report(file, ref);
      } else if (!_done.count(ref.target)) {
        Visit(ref.target);
      }
    }
    _onStack.erase(file);
    _stack.pop_back();
    _done.insert(file);
  }

  void Report(const std::string& file, const Reference& ref) {
    // The loop starts where the target stands in the chain: with A, B, C on the stack and C naming
    // B, it is B, C.
    const auto first = std::find(_stack.begin(), _stack.end(), ref.target);
    std::vector<std::string> loop(first, _stack.end());
    // One report per loop, whichever file the search entered it by.
    std::vector<std::string> key = loop;
    // Turns the loop so that its smallest name comes first: B, C, A and C, A, B both become A, B,
    // C. The direction is kept.
    std::rotate(key.begin(), std::min_element(key.begin(), key.end()), key.end());
    if (!_seen.insert(key).second) return;
    std::string chain;
    for (const std::string& f : loop) chain += f + " > ";
    _problems.emplace_back(FileOf(file), ref.jsonPath,
                           "\"" + ref.target + "\" reaches itself (" + chain + ref.target +
                               "): building it would build it again inside itself");
  }

  std::string _root;
  std::map<std::string, std::vector<Reference>> _edges;
  std::vector<std::string> _stack;
  // _onStack mirrors _stack for quick lookup, so the two must change together.
  std::set<std::string> _onStack, _done;
  std::set<std::vector<std::string>> _seen;
  std::vector<platform::DataError> _problems;
};

}  // namespace

std::vector<platform::DataError> FindReferenceCycles(const std::string& assetsDir, const std::vector<std::string>& files) {
  return CycleSearch(assetsDir, files).Run();
}

}  // namespace fortfire
