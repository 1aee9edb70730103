// zantor-words: the word files of the game for the people who write them.
// Lists, exports, imports, checks and merges word files and prints score
// cards. Everything it reads is read as the game reads it, everything it
// writes goes through the game's own record writing, and every check is
// the game's own measurement of the board and the hint screen.
//
// Exit codes: 0 done (or nothing to report), 1 problems found or records
// refused, 2 a file that cannot be read or written, or a wrong command line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "dos/files.h"
#include "words/Share.h"
#include "zantor-words/checks.h"
#include "zantor-words/text_form.h"
#include "zantor-words/text_report.h"
#include "zantor-words/word_io.h"

namespace {

using namespace words_tool;

constexpr int kDone = 0;
constexpr int kReported = 1;
constexpr int kFailed = 2;

const char kUsage[] =
    "Usage: zantor-words COMMAND [OPTIONS] FILE...\n"
    "\n"
    "The word files of ZANTOR (BASIC.WRD, USER1.WRD ...) as text, and back.\n"
    "Text holds one record a line, \"phrase | hint\", in UTF-8; lines starting\n"
    "with # are comments, blank lines are skipped.\n"
    "\n"
    "Commands:\n"
    "  list FILE.WRD            print the records, one \"phrase | hint\" line each\n"
    "      -n, --numbers        number the lines with the record numbers\n"
    "      --json               print a JSON array of {number, phrase, hint}\n"
    "  export FILE.WRD -o TEXT  write the list to the file TEXT\n"
    "  import TEXT -o FILE.WRD  make a word file from text (TEXT - reads standard input)\n"
    "      --append             add the records behind those FILE.WRD holds\n"
    "      --force              keep records that fail the checks, with a warning\n"
    "      --strict             also hold the hints to the house style (see check)\n"
    "  check FILE...            report every record the game cannot let a player win\n"
    "                           or show whole (a name ending in .WRD is a word file,\n"
    "                           any other name is text)\n"
    "      --strict             also report empty hints, hints that give away a word\n"
    "                           of the phrase, and two spaces in a row\n"
    "  merge A.WRD B.WRD... -o C.WRD\n"
    "                           join word files into a new one, dropping phrases that\n"
    "                           are there twice (the first is kept)\n"
    "  scores FILE.SCO          print a score card: place, name, won, played, level,\n"
    "                           word file\n"
    "      --json               print a JSON array of the six places\n"
    "\n"
    "  -h, --help               this help;  --version  the version\n"
    "\n"
    "Exit codes: 0 done or nothing found, 1 problems reported or records refused,\n"
    "2 a file that cannot be read or written, or a wrong command line.\n";

struct Options {
  std::string command;
  std::vector<std::string> files;
  std::string out;
  bool numbers = false, json = false, append = false, force = false, strict = false;
};

int usage_error(const std::string& message) {
  std::fprintf(stderr, "zantor-words: %s\nTry 'zantor-words --help'.\n", message.c_str());
  return kFailed;
}

void warn(const std::string& message) { std::fprintf(stderr, "zantor-words: warning: %s\n", message.c_str()); }
void warn_all(const std::vector<std::string>& messages) {
  for (const auto& m : messages) warn(m);
}
int fail(const std::string& message) {
  std::fprintf(stderr, "zantor-words: %s\n", message.c_str());
  return kFailed;
}

bool is_word_file_name(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return tail == ".WRD";
}

bool read_text_file(const std::string& name, std::string& text) {
  std::ostringstream s;
  if (name == "-") {
    s << std::cin.rdbuf();
  } else {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) return false;
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    s << in.rdbuf();
    if (in.bad()) return false;
  }
  text = s.str();
  return true;
}

std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
      out += buffer;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// ---- list and export ------------------------------------------------------

// One record as list prints it.
std::string list_line(const WordRec& record, int number, int number_width) {
  std::string line;
  if (number_width > 0) {
    std::string n = std::to_string(number);
    line = std::string(static_cast<size_t>(std::max(0, number_width - static_cast<int>(n.size()))), ' ') + n + "  ";
  }
  return line + record_line(record) + "\n";
}

std::string json_line(const WordRec& record, int number) {
  return std::string(number > 1 ? ",\n " : "\n ") + "{\"number\": " + std::to_string(number) +
         ", \"phrase\": " + json_string(field_text(record.WordsR)) +
         ", \"hint\": " + json_string(field_text(record.HintsR)) + "}";
}

// The width of the largest record number of a word file.
int number_width(const std::string& name) {
  dos::RecordFile file(WordRec::kBytes, WordRec::kMaxRecords);
  if (file.open(name, dos::Access::ReadOnly) != dos::kOk) return 1;
  return static_cast<int>(std::to_string(std::max(file.records(), 1)).size());
}

// Lists a word file into `out`, record by record; warnings go to standard error.
int list_into(std::FILE* out, const std::string& name, bool numbers, bool json) {
  const int width = numbers ? number_width(name) : 0;
  bool any = false;
  FileError error;
  bool read = for_each_record(
      name,
      [&](const WordRec& r, int number) {
        if (json && !any) std::fputs("[", out);
        const std::string line = json ? json_line(r, number) : list_line(r, number, width);
        std::fwrite(line.data(), 1, line.size(), out);
        any = true;
      },
      [](const std::string& w) { warn(w); }, error);
  if (!read) return fail(error.message);
  if (json) std::fputs(any ? "\n]\n" : "[]\n", out);
  return std::fflush(out) == 0 && !std::ferror(out) ? kDone : kFailed;
}

int run_list(const Options& o) {
  if (o.files.size() != 1) return usage_error("list takes one word file");
  return list_into(stdout, o.files[0], o.numbers, o.json);
}

int run_export(const Options& o) {
  if (o.files.size() != 1 || o.out.empty()) return usage_error("export takes one word file and -o TEXT");
  std::error_code ec;
  if (std::filesystem::equivalent(o.files[0], o.out, ec))
    return usage_error(o.out + " is the word file itself; export to a text file");
  FileError error;
  // A phrase holding '|' reads back as a shorter phrase: say so.
  if (!for_each_record(
          o.files[0],
          [&](const WordRec& r, int number) {
            if (field_text(r.WordsR).find('|') != std::string::npos)
              warn(o.files[0] + " record " + std::to_string(number) +
                   ": the phrase holds '|', which the text form reads as the end of the phrase");
          },
          [](const std::string&) {}, error))
    return fail(error.message);
  std::FILE* out = std::fopen(o.out.c_str(), "wb");
  if (!out) return fail(o.out + ": cannot be written");
  int code = list_into(out, o.files[0], false, false);
  if (std::fclose(out) != 0 && code == kDone) code = fail(o.out + ": cannot be written");
  return code;
}

// ---- check and import -----------------------------------------------------

// Prints the problems of records read from text, in the order of their
// lines; the number printed (advice counts only when strict).
int report_text(const std::string& name, const std::vector<TextRecord>& records, const std::vector<TextError>& errors,
                bool strict, bool as_warnings, Duplicates& seen, int held = 0) {
  const std::vector<TextReport> reports = text_reports(records, errors, strict, seen, held);
  for (const TextReport& r : reports)
    std::fprintf(as_warnings ? stderr : stdout, "%s%s:%d:%d: %s\n", as_warnings ? "zantor-words: warning: " : "",
                 name.c_str(), r.line, r.column, r.message.c_str());
  return static_cast<int>(reports.size());
}

// Prints one record's problems; the number printed.
int report_record(const std::string& name, const WordRec& record, int number, bool strict, Duplicates& seen) {
  int reported = 0;
  const std::string where = name + " record " + std::to_string(number);
  const std::string phrase = quoted_phrase(record);
  if (number == Share::Max_Words + 1) {
    std::printf("%s: %s\n", where.c_str(), too_many_records().c_str());
    ++reported;
  }
  for (const Problem& p : check_record(record)) {
    if (p.advice && !strict) continue;
    std::string at = p.position > 0 ? std::string(p.part == Part::Phrase ? ", phrase" : ", hint") + " position " +
                                          std::to_string(p.position)
                                    : "";
    std::printf("%s%s: %s: %s\n", where.c_str(), at.c_str(), phrase.c_str(), p.message.c_str());
    ++reported;
  }
  if (int first = seen.first_place(record.WordsR, number)) {
    std::printf("%s: %s: the phrase is there twice (first as record %d)\n", where.c_str(), phrase.c_str(), first);
    ++reported;
  }
  return reported;
}

// A file without a single record: the game can play nothing of it.
const char kNoRecords[] = "no records: the game has nothing to play";

int run_check(const Options& o) {
  if (o.files.empty()) return usage_error("check takes one or more files");
  bool unreadable = false;
  int reported = 0;
  for (const std::string& name : o.files) {
    if (is_word_file_name(name)) {
      Duplicates seen;
      FileError error;
      int count = 0;
      if (!for_each_record(
              name,
              [&](const WordRec& r, int number) {
                ++count;
                reported += report_record(name, r, number, o.strict, seen);
              },
              [&](const std::string& w) {
                std::printf("%s\n", w.c_str());
                ++reported;
              },
              error)) {
        fail(error.message);
        unreadable = true;
        continue;
      }
      if (count == 0) {
        std::printf("%s: %s\n", name.c_str(), kNoRecords);
        ++reported;
      }
    } else {
      std::string text;
      if (!read_text_file(name, text)) {
        fail(cannot_read(name));
        unreadable = true;
        continue;
      }
      std::vector<TextRecord> records;
      std::vector<TextError> errors;
      parse_text(text, records, errors);
      Duplicates seen;
      reported += report_text(name, records, errors, o.strict, false, seen);
      if (records.empty() && errors.empty()) {
        std::printf("%s: %s\n", name.c_str(), kNoRecords);
        ++reported;
      }
    }
  }
  if (unreadable) return kFailed;
  return reported ? kReported : kDone;
}

int run_import(const Options& o) {
  if (o.files.size() != 1 || o.out.empty()) return usage_error("import takes one text file and -o FILE.WRD");
  const std::string& name = o.files[0];
  std::string text;
  if (!read_text_file(name, text)) return fail(cannot_read(name));
  std::vector<TextRecord> records;
  std::vector<TextError> errors;
  const bool parsed = parse_text(text, records, errors);

  // Appended records are new only when the file does not hold them yet.
  Duplicates seen;
  int held = 0;
  if (o.append && std::filesystem::exists(o.out)) {
    std::vector<WordRec> existing;
    std::vector<std::string> warnings;
    FileError error;
    if (!read_word_file(o.out, existing, warnings, error)) return fail(error.message);
    warn_all(warnings);
    held = static_cast<int>(existing.size());
    for (int k = 0; k < held; ++k) seen.first_place(existing[static_cast<size_t>(k)].WordsR, -(k + 1));
  }

  if (!parsed) {
    // Text that cannot be stored is never written, not even with --force.
    report_text(name, records, errors, o.strict, false, seen, held);
    std::fprintf(stderr, "zantor-words: %s: nothing written: %zu %s cannot be stored\n", o.out.c_str(), errors.size(),
                 errors.size() == 1 ? "place" : "places");
    return kReported;
  }
  if (held + records.size() > static_cast<size_t>(Share::Max_Words)) {
    // More records than the game takes are never written, not even with --force.
    report_text(name, records, errors, o.strict, false, seen, held);
    std::fprintf(stderr, "zantor-words: %s: nothing written: %s\n", o.out.c_str(), too_many_records().c_str());
    return kReported;
  }
  int faults = report_text(name, records, errors, o.strict, o.force, seen, held);
  if (held == 0 && records.empty()) {
    // An empty word file is one the game can play nothing of.
    if (o.force) warn(name + ": " + kNoRecords);
    else std::printf("%s: %s\n", name.c_str(), kNoRecords);
    ++faults;
  }
  if (faults && !o.force) {
    std::fprintf(stderr, "zantor-words: %s: nothing written: %d %s (--force keeps the records anyway)\n", o.out.c_str(),
                 faults, faults == 1 ? "problem" : "problems");
    return kReported;
  }

  std::vector<WordRec> out;
  for (const TextRecord& r : records) out.push_back(r.record);
  FileError error;
  if (!write_word_file(o.out, out, o.append, error)) return fail(error.message);
  std::printf("%s: %zu %s written%s\n", o.out.c_str(), out.size(), out.size() == 1 ? "record" : "records",
              o.append ? (" behind its " + std::to_string(held)).c_str() : "");
  return kDone;
}

// ---- merge and scores -----------------------------------------------------

int run_merge(const Options& o) {
  if (o.files.size() < 2 || o.out.empty()) return usage_error("merge takes two or more word files and -o FILE.WRD");
  std::error_code ec;
  std::vector<WordRec> merged;
  Duplicates seen;
  struct Source {
    std::string name;
    int record;
  };
  std::vector<Source> kept_from;
  int dropped = 0;
  for (const std::string& name : o.files) {
    if (std::filesystem::equivalent(name, o.out, ec))
      return usage_error(o.out + " is also one of the files merged; write to a new file");
    std::vector<WordRec> records;
    std::vector<std::string> warnings;
    FileError error;
    if (!read_word_file(name, records, warnings, error)) return fail(error.message);
    warn_all(warnings);
    for (size_t k = 0; k < records.size(); ++k) {
      const int place = static_cast<int>(merged.size()) + 1;
      if (int first = seen.first_place(records[k].WordsR, place)) {
        const Source& s = kept_from[static_cast<size_t>(first - 1)];
        std::fprintf(stderr, "zantor-words: dropped %s record %zu: %s is %s record %d\n", name.c_str(), k + 1,
                     quoted_phrase(records[k]).c_str(), s.name.c_str(), s.record);
        ++dropped;
        continue;
      }
      merged.push_back(records[k]);
      kept_from.push_back({name, static_cast<int>(k) + 1});
    }
  }
  FileError error;
  if (!write_word_file(o.out, merged, false, error)) return fail(error.message);
  std::printf("%s: %zu %s written, %d %s dropped\n", o.out.c_str(), merged.size(),
              merged.size() == 1 ? "record" : "records", dropped, dropped == 1 ? "duplicate" : "duplicates");
  return kDone;
}

int run_scores(const Options& o) {
  if (o.files.size() != 1) return usage_error("scores takes one score card");
  Card card;
  std::vector<std::string> warnings;
  FileError error;
  if (!read_card(o.files[0], card, warnings, error)) return fail(error.message);
  warn_all(warnings);
  std::string out;
  if (o.json) {
    out = "[";
    for (size_t p = 0; p < card.places.size(); ++p) {
      const auto& r = card.places[p];
      out += p ? ",\n " : "\n ";
      out += "{\"place\": " + std::to_string(p + 1) + ", \"name\": " + json_string(cp437_to_utf8(r.NameR.view())) +
             ", \"won\": " + std::to_string(r.WonR) + ", \"played\": " + std::to_string(r.TotalR) +
             ", \"level\": " + std::to_string(r.LevelR) +
             ", \"word_file\": " + json_string(cp437_to_utf8(r.FileR.view())) +
             ", \"placeholder\": " + (is_placeholder(r) ? "true" : "false") + "}";
    }
    out += "\n]\n";
  } else {
    char line[160];
    std::snprintf(line, sizeof line, "%-5s  %-10s  %5s  %6s  %5s  %s\n", "Place", "Name", "Won", "Played", "Level",
                  "Word file");
    out = line;
    for (size_t p = 0; p < card.places.size(); ++p) {
      const auto& r = card.places[p];
      // The name in UTF-8 may take more bytes than columns: pad by characters.
      std::string name = cp437_to_utf8(r.NameR.view());
      name += std::string(static_cast<size_t>(10 - r.NameR.length()), ' ');
      std::snprintf(line, sizeof line, "%5zu  %s  %5d  %6d  %5d  %s\n", p + 1, name.c_str(), r.WonR, r.TotalR, r.LevelR,
                    cp437_to_utf8(r.FileR.view()).c_str());
      out += line;
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-h" || a == "--help" || (a == "help" && o.command.empty())) {
      std::fputs(kUsage, stdout);
      return kDone;
    }
    if (a == "--version") {
      std::printf("zantor-words %s\n", ZANTOR_VERSION);
      return kDone;
    }
    if (a == "-o" || a == "--output") {
      if (++i == argc) return usage_error(a + " needs a file name");
      o.out = argv[i];
    } else if (a.rfind("--output=", 0) == 0) {
      o.out = a.substr(9);
    } else if (a == "-n" || a == "--numbers") {
      o.numbers = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--append") {
      o.append = true;
    } else if (a == "--force") {
      o.force = true;
    } else if (a == "--strict") {
      o.strict = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return usage_error("unknown option '" + a + "'");
    } else if (o.command.empty()) {
      o.command = a;
    } else {
      o.files.push_back(a);
    }
  }
  // Names are found as the game finds them, without regard to case.
  for (std::string& name : o.files)
    if (name != "-") name = dos::find_name(name);
  if (!o.out.empty()) o.out = dos::find_name(o.out);
  const std::string& c = o.command;
  if (c.empty()) return usage_error("no command given");
  // Each option belongs to some commands only.
  if (o.numbers && c != "list") return usage_error("--numbers goes with list only");
  if (o.json && c != "list" && c != "scores") return usage_error("--json goes with list and scores only");
  if ((o.append || o.force) && c != "import") return usage_error("--append and --force go with import only");
  if (o.strict && c != "import" && c != "check") return usage_error("--strict goes with import and check only");
  if (!o.out.empty() && c != "import" && c != "export" && c != "merge")
    return usage_error("-o goes with import, export and merge only");
  if (o.json && o.numbers) return usage_error("--json and --numbers do not go together");
  if (c == "list") return run_list(o);
  if (c == "export") return run_export(o);
  if (c == "import") return run_import(o);
  if (c == "check") return run_check(o);
  if (c == "merge") return run_merge(o);
  if (c == "scores") return run_scores(o);
  return usage_error("unknown command '" + c + "'");
}
