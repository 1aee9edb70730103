// wordc: compiles a word-file source into the game's word file.
//
//   wordc SOURCE.txt OUT.WRD
//
// Every record is checked first (check_phrase, and no phrase twice); on any
// problem the problems are listed as "file:line: ..." and nothing is
// written, so a build never installs a word file with an unplayable puzzle.
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "wordc/word_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: wordc SOURCE.txt OUT.WRD\n");
    return 2;
  }
  const std::string source = argv[1];
  const std::string target = argv[2];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", source.c_str());
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();

  std::vector<wordc::WordEntry> entries;
  std::string error;
  if (!wordc::parse_word_source(text.str(), source, entries, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  int failures = 0;
  std::set<std::string> seen;
  for (const auto& entry : entries) {
    auto problems = wordc::check_phrase(entry.phrase, entry.hint);
    if (!seen.insert(entry.phrase).second) problems.push_back("the phrase is there twice");
    for (const auto& p : problems) {
      std::fprintf(stderr, "%s:%d: %s: %s\n", source.c_str(), entry.line, entry.phrase.c_str(), p.c_str());
      ++failures;
    }
  }
  if (failures > 0) return 1;

  // Written beside the target and renamed, so a failed write leaves no half file.
  const std::string partial = target + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    for (const auto& entry : entries) {
      auto record = wordc::encode_record(entry.phrase, entry.hint);
      out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    }
    if (!out) {
      std::fprintf(stderr, "%s: cannot be written\n", partial.c_str());
      return 1;
    }
  }
  if (std::rename(partial.c_str(), target.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot be written\n", target.c_str());
    return 1;
  }
  return 0;
}
