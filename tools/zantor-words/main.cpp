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
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_folder.h"
#include "dos/files.h"
#include "settings/settings.h"
#include "words/Share.h"
#include "zantor-words/checks.h"
#include "zantor-words/text_form.h"
#include "zantor-words/text_report.h"
#include "zantor-words/word_io.h"

namespace {

using namespace words_tool;

// Turns a command line into one operation on word files or score cards and an exit code. main
// gathers the arguments into Options, resolves the file names, sending the game's own names to the
// game folder through GameFolder, rejects options the command does not take, and hands over to one
// run function. Import and merge hold their records in memory and write only once the checks are
// through. A Duplicates object carries the phrases seen from one record to the next. Lists and the
// findings of check go to standard output, refusals and warnings to standard error.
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
    "      --force              keep the records that can be stored, those that fail\n"
    "                           the checks with a warning\n"
    "      --lower              turn the capitals of the phrases into small letters\n"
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
    "The game's own names without a folder (BASIC.WRD, ADVCD.WRD, USER1.WRD to\n"
    "USER4.WRD, and the cards BASIC.SCO, USER1.SCO to USER4.SCO) are the files in\n"
    "the game folder, found as the game finds it (zantor --where prints it):\n"
    "  zantor-words import my.txt -o USER1.WRD   gives the game USER1 from any folder.\n"
    "Write ./USER1.WRD for a file of that name in the current folder.\n"
    "\n"
    "  --home DIR               the game folder, as zantor --home names it\n"
    "  -h, --help               this help;  --version  the version\n"
    "\n"
    "Exit codes: 0 done or nothing found, 1 problems reported or records refused,\n"
    "2 a file that cannot be read or written, or a wrong command line.\n";

// Filled by main, which also resolves the file names before a run function sees them. An empty out
// counts as no -o given.
struct Options {
  std::string command;
  std::vector<std::string> files;
  std::string out;
  std::string home;  // --home: the game folder, as the game's own option names it
  bool numbers = false, json = false, append = false, force = false, strict = false, lower = false;
};

// Returns the exit code so that a caller can print and leave in one return statement; fail below
// works the same way.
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

// Only the last four characters count, in either case: "user1.wrd" passes, "USER1.WRD.txt" does
// not. check picks its reader by this name alone, not by the content.
bool is_word_file_name(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return tail == ".WRD";
}

// Prints nothing on failure: the caller has to report it. text is changed only on success.
bool read_text_file(const std::string& name, std::string& text) {
  std::ostringstream s;
  if (name == "-") {
    s << std::cin.rdbuf();
  } else {
    std::error_code ec;
    // On some systems a folder opens as a stream without complaint, so the kind of file is tested
    // first.
    if (!std::filesystem::is_regular_file(name, ec)) return false;
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    // An empty file puts no characters in, which sets the failure flag of s and not of in, so it
    // counts as read and gives empty text.
    s << in.rdbuf();
    if (in.bad()) return false;
  }
  text = s.str();
  return true;
}

// Expects UTF-8: bytes from 0x80 up pass unchanged, since JSON asks for escapes only for quotes,
// backslashes and control characters.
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

// ---- the game folder -------------------------------------------------------

// One of the game's own file names without a folder, in any case.
bool is_game_file(const std::string& name) {
  static const char* const kNames[] = {"BASIC.WRD", "ADVCD.WRD", "USER1.WRD", "USER2.WRD", "USER3.WRD", "USER4.WRD",
                                       "BASIC.SCO", "USER1.SCO", "USER2.SCO", "USER3.SCO", "USER4.SCO"};
  std::string upper = name;
  for (char& ch : upper) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  // The whole name has to match, so "user1.wrd" is the game's file, while "./user1.wrd" differs by
  // its folder part and stays where it is.
  return std::find(std::begin(kNames), std::end(kNames), upper) != std::end(kNames);
}

// The game folder, found as the game finds it (--home, ZANTOR_HOME, home in
// the settings file, XDG_DATA_HOME, HOME), once.
struct GameFolder {
  // To be set before the first call of find; empty means that --home was not given.
  std::string home_option;
  std::filesystem::path folder;
  // Meaningful only after find, make or place has returned false.
  std::string error;
  settings::Settings settings;
  // found guards find and ready guards make, so several game names on one command line cost one
  // search and one creation.
  bool found = false, ready = false;

  bool find() {
    // Loading a second time would also print the notices about ignored settings again.
    if (found) return true;
    settings::Environment env = settings::host_environment();
    std::filesystem::path config = settings::config_folder(env);
    // The settings are loaded from a command line such as the game itself would get, program name
    // first, so --home is handled by the game's own rules. The pointer is borrowed from
    // home_option, which must stay unchanged during the load.
    std::vector<const char*> argv{"zantor"};
    if (!home_option.empty()) argv.insert(argv.end(), {"--home", home_option.c_str()});
    // Without a config folder an empty path is passed; a bare "zantor.conf" would mean a file in
    // the current folder.
    if (!settings.load(static_cast<int>(argv.size()), argv.data(), env,
                       config.empty() ? std::filesystem::path() : config / "zantor.conf", error))
      return false;
    // What the game would name and ignore, the tool names too.
    for (const std::string& what : settings.ignored())
      std::fprintf(stderr, "zantor-words: %s; ignored\n", what.c_str());
    folder = app::game_folder(settings, env, error);
    // An empty folder is the sign of failure. found then stays false and a later call searches
    // again.
    found = !folder.empty();
    return found;
  }

  // Made as the game makes it on its first start, the libraries and first
  // word files copied in under its lock, so the game finds it as if it had
  // made it itself.
  bool make() {
    // Works on folder, so find must have succeeded before; place sees to that order.
    if (ready) return true;
    bool made = false;
    if (!app::make_game_folder(folder, "zantor-words", made, error)) return false;
    std::filesystem::path data;
    dos::FolderLock lock;
    // The conditions run left to right: the lock is asked for only when the folder was just made
    // and the game's data was found. If one of them fails, the copying is skipped and the folder
    // still counts as ready.
    if (made && app::find_data(settings, app::program_path(nullptr), data, error) &&
        lock.acquire(folder.string()) == dos::kOk)
      app::refresh_game_folder(folder, data, true);
    ready = true;
    return true;
  }

  // `name` as the game's file in the game folder, the folder made first
  // when the file is to be written.
  bool place(std::string& name, bool written) {
    // The order of the tests matters: find fills in folder before make uses it, and make runs for
    // output only. Reading a file therefore never brings the folder into being.
    if (!find() || (written && !make())) return false;
    // Replaces the name in the caller's hands, so the run functions later see an ordinary path.
    name = (folder / name).string();
    return true;
  }
};

// ---- list and export ------------------------------------------------------

// One record as list prints it.
std::string list_line(const WordRec& record, int number, int number_width) {
  std::string line;
  // Width 0 stands for no numbers. Record 7 at width 3 becomes two spaces, the 7 and two spaces
  // more.
  if (number_width > 0) {
    std::string n = std::to_string(number);
    // With a width of 1 and record 12 the difference is -1; without max the cast would turn it
    // into an enormous count of spaces.
    line = std::string(static_cast<size_t>(std::max(0, number_width - static_cast<int>(n.size()))), ' ') + n + "  ";
  }
  return line + record_line(record) + "\n";
}

// The separator goes in front of a record, so the last one needs no special case. This relies on
// numbers starting at 1: record 1 follows the opening bracket and takes no comma.
std::string json_line(const WordRec& record, int number) {
  return std::string(number > 1 ? ",\n " : "\n ") + "{\"number\": " + std::to_string(number) +
         ", \"phrase\": " + json_string(field_text(record.WordsR)) +
         ", \"hint\": " + json_string(field_text(record.HintsR)) + "}";
}

// The width of the largest record number of a word file.
int number_width(const std::string& name) {
  dos::RecordFile file(WordRec::kBytes, WordRec::kMaxRecords);
  // The width comes from the record count, so 120 records give 3. A file that does not open gives
  // 1 here, and the reading that follows reports the failure.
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
        // The bracket waits for the first record, so a failure before it prints no JSON at all. A
        // file read without a record gets [] at the end instead.
        if (json && !any) std::fputs("[", out);
        const std::string line = json ? json_line(r, number) : list_line(r, number, width);
        std::fwrite(line.data(), 1, line.size(), out);
        any = true;
      },
      [](const std::string& w) { warn(w); }, error);
  if (!read) return fail(error.message);
  if (json) std::fputs(any ? "\n]\n" : "[]\n", out);
  // Writes may sit in the buffer, so a full disk can show up only at the flush; the exit code
  // carries it.
  return std::fflush(out) == 0 && !std::ferror(out) ? kDone : kFailed;
}

int run_list(const Options& o) {
  if (o.files.size() != 1) return usage_error("list takes one word file");
  return list_into(stdout, o.files[0], o.numbers, o.json);
}

int run_export(const Options& o) {
  if (o.files.size() != 1 || o.out.empty()) return usage_error("export takes one word file and -o TEXT");
  std::error_code ec;
  // Opening the output would empty it, so it must not be the word file under another name or link.
  // equivalent compares the files themselves; if the output does not exist yet, it gives false
  // with an error in ec, and the export goes on.
  if (std::filesystem::equivalent(o.files[0], o.out, ec))
    return usage_error(o.out + " is the word file itself; export to a text file");
  // The first pass over the records comes before the output is opened, so a word file that cannot
  // be read leaves an older text untouched. Its reading warnings are dropped because list_into
  // reads the file again and prints them.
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
  // Without numbers and JSON, since the text has to be readable by import.
  int code = list_into(out, o.files[0], false, false);
  // fclose stands first in the condition so that the file is closed whatever the code is. An
  // earlier failure keeps its own code.
  if (std::fclose(out) != 0 && code == kDone) code = fail(o.out + ": cannot be written");
  return code;
}

// ---- check and import -----------------------------------------------------

std::string count_of(size_t n, const char* one, const char* many) {
  // 1 gives "1 record"; 0 and 2 give "0 records" and "2 records".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "no problems", "2 problems, 1 warning": what a report found.
std::string summary(int problems, int warnings) {
  std::string out = problems ? count_of(static_cast<size_t>(problems), "problem", "problems") : "no problems";
  if (warnings) out += ", " + count_of(static_cast<size_t>(warnings), "warning", "warnings");
  return out;
}

// Whether a phrase holds a capital, which --lower makes small.
bool any_capital(const std::vector<TextRecord>& records) {
  // Looks for A to Z only, the same letters --lower changes, so the offer is made only where it
  // would help.
  for (const TextRecord& r : records)
    for (char c : r.record.WordsR.view())
      if (c >= 'A' && c <= 'Z') return true;
  return false;
}
// Begins with "import ", seven characters that run_import skips by adding 7, which leaves "--lower
// makes ...". A change of the first word has to be made there too.
const char kLowerOffer[] = "import --lower makes the phrases' capitals small letters";

// How the problems of a text go out: on standard output as check's report,
// on standard error as the reasons of a refused import, or as warnings of
// an import that keeps its records.
enum class Reported { Checked, Refused, Kept };

// Prints the problems and warnings of records read from text, in the order
// of their lines; the number of problems (advice counts only when strict).
int report_text(const std::string& name, const std::vector<TextRecord>& records, const std::vector<TextError>& errors,
                const std::vector<TextError>& warnings, bool strict, Reported how, Duplicates& seen, int held = 0) {
  struct Report {
    int line, column;
    std::string message;
    bool warning;
  };
  std::vector<Report> reports;
  // Kept, the lines that can't be stored are left out of the file.
  for (const TextError& e : errors)
    reports.push_back({e.line, e.column, e.message + (how == Reported::Kept ? "; the line is left out" : ""), false});
  // seen belongs to the caller: for an append it already holds the phrases of the existing file,
  // and held says how many records those are.
  for (const TextReport& r : text_reports(records, {}, strict, seen, held))
    reports.push_back({r.line, r.column, r.message, false});
  for (const TextError& w : warnings) reports.push_back({w.line, w.column, w.message, true});
  // Stable, so the reports of one line stay in the order gathered: what cannot be stored, then the
  // checks, then the warnings.
  std::stable_sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) { return a.line < b.line; });
  int problems = 0;
  for (const Report& r : reports) {
    const std::string at = name + ":" + std::to_string(r.line) + ":" + std::to_string(r.column) + ": ";
    // Warnings stay out of the count, so they do not by themselves refuse an import or change the
    // exit code of check.
    if (!r.warning) ++problems;
    if (how == Reported::Checked) std::printf("%s%s%s\n", at.c_str(), r.warning ? "warning: " : "", r.message.c_str());
    else if (how == Reported::Kept || r.warning) warn(at + r.message);
    else std::fprintf(stderr, "%s%s\n", at.c_str(), r.message.c_str());
  }
  return problems;
}

// Prints one record's problems; the number printed.
int report_record(const std::string& name, const WordRec& record, int number, bool strict, Duplicates& seen) {
  int reported = 0;
  const std::string where = name + " record " + std::to_string(number);
  const std::string phrase = quoted_phrase(record);
  // Tests for equality, so the message comes once, at the first record past the limit, and not
  // again for those behind it.
  if (number == Share::Max_Words + 1) {
    std::printf("%s: %s\n", where.c_str(), too_many_records().c_str());
    ++reported;
  }
  for (const Problem& p : check_record(record)) {
    // Without --strict advice is neither printed nor counted, and so has no effect on the exit
    // code.
    if (p.advice && !strict) continue;
    // Position 0 concerns the whole field and adds nothing; otherwise the record is followed by,
    // say, ", hint position 12".
    std::string at = p.position > 0 ? std::string(p.part == Part::Phrase ? ", phrase" : ", hint") + " position " +
                                          std::to_string(p.position)
                                    : "";
    std::printf("%s%s: %s: %s\n", where.c_str(), at.c_str(), phrase.c_str(), p.message.c_str());
    ++reported;
  }
  // first_place asks and remembers in one call, so it must run just once for a record. Record
  // numbers start at 1, which leaves 0 free to mean new.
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
      // Made anew for each file: a phrase that stands in two different files is not reported.
      Duplicates seen;
      FileError error;
      int count = 0, problems = 0;
      if (!for_each_record(
              name,
              [&](const WordRec& r, int number) {
                ++count;
                problems += report_record(name, r, number, o.strict, seen);
              },
              [&](const std::string& w) {
                // A warning from reading a word file counts as a problem, unlike the warnings of a
                // text, which the summary lists apart.
                std::printf("%s\n", w.c_str());
                ++problems;
              },
              error)) {
        fail(error.message);
        // The remaining files are still checked; the flag decides the exit code at the end.
        unreadable = true;
        continue;
      }
      if (count == 0) {
        std::printf("%s: %s\n", name.c_str(), kNoRecords);
        ++problems;
      }
      std::printf("%s: %s, %s\n", name.c_str(), count_of(static_cast<size_t>(count), "record", "records").c_str(),
                  summary(problems, 0).c_str());
      reported += problems;
    } else {
      std::string text;
      if (!read_text_file(name, text)) {
        fail(cannot_read(name));
        unreadable = true;
        continue;
      }
      std::vector<TextRecord> records;
      std::vector<TextError> errors, warnings;
      parse_text(text, records, errors, warnings);
      Duplicates seen;
      int problems = report_text(name, records, errors, warnings, o.strict, Reported::Checked, seen);
      // A text with nothing but bad lines has had its errors reported already, so this message is
      // kept for one that has neither records nor errors.
      if (records.empty() && errors.empty()) {
        std::printf("%s: %s\n", name.c_str(), kNoRecords);
        ++problems;
      }
      std::printf("%s: %s, %s%s\n", name.c_str(), count_of(records.size(), "record", "records").c_str(),
                  summary(problems, static_cast<int>(warnings.size())).c_str(),
                  any_capital(records) ? (std::string(" (") + kLowerOffer + ")").c_str() : "");
      reported += problems;
    }
  }
  // A file that could not be read outweighs problems found in the others: the code is 2, not 1.
  if (unreadable) return kFailed;
  return reported ? kReported : kDone;
}

int run_import(const Options& o) {
  if (o.files.size() != 1 || o.out.empty()) return usage_error("import takes one text file and -o FILE.WRD");
  const std::string& name = o.files[0];
  std::string text;
  if (!read_text_file(name, text)) return fail(cannot_read(name));
  std::vector<TextRecord> records;
  std::vector<TextError> errors, warnings;
  parse_text(text, records, errors, warnings);
  // Done before the checks, so a capital made small is no longer a fault. The characters of a
  // PString count from 1. Hints keep their capitals.
  if (o.lower)
    for (TextRecord& r : records)
      for (int k = 1; k <= r.record.WordsR.length(); ++k)
        if (uint8_t& c = r.record.WordsR[k]; c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c - 'A' + 'a');

  // Appended records are new only when the file does not hold them yet.
  Duplicates seen;
  // Records already in the output file; stays 0 without --append or when that file does not exist
  // yet.
  int held = 0;
  if (o.append && std::filesystem::exists(o.out)) {
    std::vector<WordRec> existing;
    std::vector<std::string> old_warnings;
    FileError error;
    // The old file is read in full first. If that fails, the import stops and adds nothing to it.
    if (!read_word_file(o.out, existing, old_warnings, error)) return fail(error.message);
    warn_all(old_warnings);
    held = static_cast<int>(existing.size());
    // Held records get negative places, the third one -3, which sets them apart from places
    // counted upward in the new text. The added one avoids 0, which means new.
    for (int k = 0; k < held; ++k) seen.first_place(existing[static_cast<size_t>(k)].WordsR, -(k + 1));
  }

  // Held and new records together may reach Max_Words exactly. Lines that could not be stored are
  // in errors and do not count here.
  if (held + records.size() > static_cast<size_t>(Share::Max_Words)) {
    // More records than the game takes are never written, not even with --force.
    report_text(name, records, errors, warnings, o.strict, Reported::Refused, seen, held);
    std::fprintf(stderr, "zantor-words: %s: nothing written: %s\n", o.out.c_str(), too_many_records().c_str());
    return kReported;
  }
  // --force changes how the problems are printed, not how many are counted.
  int problems =
      report_text(name, records, errors, warnings, o.strict, o.force ? Reported::Kept : Reported::Refused, seen, held);
  // When the output already holds records, appending an empty text is no problem, as the file
  // still has something to play.
  if (held == 0 && records.empty()) {
    // An empty word file is one the game can play nothing of.
    if (o.force) warn(name + ": " + kNoRecords);
    else std::fprintf(stderr, "%s: %s\n", name.c_str(), kNoRecords);
    ++problems;
  }
  // With --force the problems only show in the closing line, and the exit code is 0.
  if (problems && !o.force) {
    // The lines that can't be stored are the ones --force leaves out.
    std::string keeps =
        errors.empty() ? "--force keeps the records anyway"
                       : "--force keeps the " + count_of(records.size(), "record", "records") + " that can be stored";
    if (any_capital(records)) keeps += std::string("; ") + std::string(kLowerOffer + 7);
    std::fprintf(stderr, "zantor-words: %s: nothing written: %s (%s)\n", o.out.c_str(),
                 count_of(static_cast<size_t>(problems), "problem", "problems").c_str(), keeps.c_str());
    return kReported;
  }

  std::vector<WordRec> out;
  for (const TextRecord& r : records) out.push_back(r.record);
  FileError error;
  // The first point at which import touches the output file; every refusal above leaves it as it
  // was.
  if (!write_word_file(o.out, out, o.append, error)) return fail(error.message);
  std::string left_out;
  std::set<int> dropped_lines;
  for (const TextError& e : errors) dropped_lines.insert(e.line);
  if (!dropped_lines.empty()) left_out = ", " + count_of(dropped_lines.size(), "line", "lines") + " left out";
  std::printf("%s: %s written%s, %s%s\n", o.out.c_str(), count_of(out.size(), "record", "records").c_str(),
              o.append ? (" behind its " + std::to_string(held)).c_str() : "",
              summary(problems, static_cast<int>(warnings.size())).c_str(), left_out.c_str());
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
  // Runs parallel to merged: entry i tells where merged record i came from, so the two must grow
  // together.
  std::vector<Source> kept_from;
  int dropped = 0;
  for (const std::string& name : o.files) {
    // Tested for each source, since writing the output would replace a file that is being merged.
    // An output that does not exist yet gives false and passes.
    if (std::filesystem::equivalent(name, o.out, ec))
      return usage_error(o.out + " is also one of the files merged; write to a new file");
    std::vector<WordRec> records;
    std::vector<std::string> warnings;
    FileError error;
    if (!read_word_file(name, records, warnings, error)) return fail(error.message);
    warn_all(warnings);
    for (size_t k = 0; k < records.size(); ++k) {
      // The place the record would take in the merged file, counted from 1; a dropped record uses
      // none up.
      const int place = static_cast<int>(merged.size()) + 1;
      if (int first = seen.first_place(records[k].WordsR, place)) {
        // If A gives three records and the first of B equals the second of A, first is 2 and
        // kept_from[1] names A record 2 for the message.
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
  // Judged after the duplicates are gone, so files that together exceed the limit may still fit.
  if (merged.size() > static_cast<size_t>(Share::Max_Words)) {
    std::fprintf(stderr, "zantor-words: %s: nothing written: the merged file would hold %zu records; %s\n",
                 o.out.c_str(), merged.size(), too_many_records().c_str());
    return kReported;
  }
  FileError error;
  // Nothing is written before all sources are read, so one that fails leaves no half-made file
  // behind.
  if (!write_word_file(o.out, merged, false, error)) return fail(error.message);
  std::printf("%s: %zu %s written, %d %s dropped\n", o.out.c_str(), merged.size(),
              merged.size() == 1 ? "record" : "records", dropped, dropped == 1 ? "duplicate" : "duplicates");
  return kDone;
}

// A card's text without the blanks and zero bytes the name entry pads it with.
std::string_view unpadded(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return text;
}

int run_scores(const Options& o) {
  if (o.files.size() != 1) return usage_error("scores takes one score card");
  Card card;
  std::vector<std::string> warnings;
  FileError error;
  if (!read_card(o.files[0], card, warnings, error)) return fail(error.message);
  warn_all(warnings);
  std::string out;
  // The JSON form strips the padding and marks the placeholders; the table prints the fields as
  // they are stored.
  if (o.json) {
    out = "[";
    for (size_t p = 0; p < card.places.size(); ++p) {
      const auto& r = card.places[p];
      out += p ? ",\n " : "\n ";
      out += "{\"place\": " + std::to_string(p + 1) +
             ", \"name\": " + json_string(cp437_to_utf8(unpadded(r.NameR.view()))) +
             ", \"won\": " + std::to_string(r.WonR) + ", \"played\": " + std::to_string(r.TotalR) +
             ", \"level\": " + std::to_string(r.LevelR) +
             ", \"word_file\": " + json_string(cp437_to_utf8(unpadded(r.FileR.view()))) +
             ", \"placeholder\": " + (is_placeholder(r) ? "true" : "false") + "}";
    }
    out += "\n]\n";
  } else {
    char line[160];
    // These column widths have to agree with those of the row format below, where the name comes
    // already padded to ten.
    std::snprintf(line, sizeof line, "%-5s  %-10s  %5s  %6s  %5s  %s\n", "Place", "Name", "Won", "Played", "Level",
                  "Word file");
    out = line;
    for (size_t p = 0; p < card.places.size(); ++p) {
      const auto& r = card.places[p];
      // The name in UTF-8 may take more bytes than columns: pad by characters.
      std::string name = cp437_to_utf8(r.NameR.view());
      // The stored name is in code page 437, one byte a character, so its length is its width: 3
      // characters get 7 spaces even if they take 4 bytes in UTF-8. The length must not exceed 10,
      // or the negative difference becomes an enormous count.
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
    // The bare word help counts only before a command; behind one it is taken as a file name.
    if (a == "-h" || a == "--help" || (a == "help" && o.command.empty())) {
      std::fputs(kUsage, stdout);
      return kDone;
    }
    if (a == "--version") {
      std::printf("zantor-words %s\n", ZANTOR_VERSION);
      return kDone;
    }
    if (a == "-o" || a == "--output") {
      // Moves on to the value, which is taken as it stands even if it starts with a dash. If -o
      // was the last argument, i now equals argc.
      if (++i == argc) return usage_error(a + " needs a file name");
      o.out = argv[i];
    } else if (a == "--home") {
      if (++i == argc) return usage_error(a + " needs a folder");
      o.home = argv[i];
    } else if (a.rfind("--home=", 0) == 0) {
      // "--home=" has seven characters and "--output=" below has nine. rfind from position 0 tests
      // only the start of the argument.
      o.home = a.substr(7);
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
    } else if (a == "--lower") {
      o.lower = true;
    } else if (a.size() > 1 && a[0] == '-') {
      // A single dash does not come here, as the size test lets it through to be the name for
      // standard input.
      return usage_error("unknown option '" + a + "'");
    } else if (o.command.empty()) {
      // The first bare word is the command and later ones are files; options may stand before,
      // between or behind them.
      o.command = a;
    } else {
      o.files.push_back(a);
    }
  }
  const std::string& c = o.command;
  if (c.empty()) return usage_error("no command given");
  // The game's own names are its files in the game folder; names are found
  // as the game finds them, without regard to case.
  GameFolder game;
  game.home_option = o.home;
  for (std::string& name : o.files) {
    // Standard input has no file to look for, and its name must reach read_text_file unchanged.
    if (name == "-") continue;
    if (is_game_file(name) && !game.place(name, false)) return fail(game.error);
    name = dos::find_name(name);
  }
  if (!o.out.empty()) {
    // Output passes true, as the game folder may have to be made before a file can be written into
    // it. A folder already found for an input is used again.
    if (is_game_file(o.out) && !game.place(o.out, true)) return fail(game.error);
    o.out = dos::find_name(o.out);
  }
  // Each option belongs to some commands only.
  if (o.numbers && c != "list") return usage_error("--numbers goes with list only");
  if (o.json && c != "list" && c != "scores") return usage_error("--json goes with list and scores only");
  if ((o.append || o.force || o.lower) && c != "import")
    return usage_error("--append, --force and --lower go with import only");
  if (o.strict && c != "import" && c != "check") return usage_error("--strict goes with import and check only");
  if (!o.out.empty() && c != "import" && c != "export" && c != "merge")
    return usage_error("-o goes with import, export and merge only");
  // The JSON form already carries the record numbers.
  if (o.json && o.numbers) return usage_error("--json and --numbers do not go together");
  if (c == "list") return run_list(o);
  if (c == "export") return run_export(o);
  if (c == "import") return run_import(o);
  if (c == "check") return run_check(o);
  if (c == "merge") return run_merge(o);
  if (c == "scores") return run_scores(o);
  // Reached only after the option rules, so an unknown command given with --json is answered with
  // the complaint about --json.
  return usage_error("unknown command '" + c + "'");
}
