// synonyms-replay: runs the game headless from a script. Its options are
// written in frontends/options/option_table.cpp (`synonyms-replay --help`
// lists them), and its start-up is the one both desktop programs share
// (frontends/options/start_up.h): the game's files are found as the window
// program finds them (host/game_folders.h), and --words takes a list as
// the window program takes it. This file gives the headless front end.
//
// Prints the text screen's lines and "exit N" when the program ends (exit
// code N), or "script ended" (exit code 3) when the game waits for a key the
// script does not give. Usage, script and screenshot errors, and a word list
// that cannot be played, exit with 2.
#include <cctype>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "frontends/headless/headless_frontend.h"
#include "frontends/headless/replay_script.h"
#include "frontends/options/start_up.h"
#include "game/program.h"
#include "pc/codepage.h"
#include "host/program_inputs.h"

namespace {

constexpr int kReplayFailed = 2;
constexpr int kScriptEndedCode = 3;

// "HH:MM:SS" as microseconds since midnight.
std::optional<int64_t> ParseStart(const std::string& s) {
  auto two = [&s](size_t at) -> int {
    const bool digits = std::isdigit(static_cast<unsigned char>(s[at])) &&
                        std::isdigit(static_cast<unsigned char>(s[at + 1]));
    return digits ? (s[at] - '0') * 10 + (s[at + 1] - '0') : -1;
  };
  if (s.size() != 8 || s[2] != ':' || s[5] != ':') return std::nullopt;
  const int h = two(0), m = two(3), sec = two(6);
  if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return std::nullopt;
  return ((int64_t{h} * 60 + m) * 60 + sec) * 1'000'000;
}

// The texts on standard output and error; the output so far comes first.
class StreamOutput final : public syn::ProgramOutput {
 public:
  void Print(const std::string& text) override { std::cout << text << std::flush; }
  void Report(const std::string& text) override {
    std::cout.flush();
    std::cerr << text;
  }
};

// The game played from a script on the virtual clock.
class ReplayProgram final : public syn::DesktopProgram {
 public:
  int FailureCode() const override { return kReplayFailed; }

  std::string TakeOptions(const syn::ParsedArguments& parsed) override {
    if (const std::optional<std::string> start = parsed.Last(syn::OptionId::kStart)) {
      const std::optional<int64_t> us = ParseStart(*start);
      if (!us) return "--start needs HH:MM:SS, not '" + *start + "'";
      options_.start_us = *us;
    }
    if (const std::optional<std::string> shots = parsed.Last(syn::OptionId::kShots))
      options_.shots_dir = syn::PathFromUtf8(*shots);
    if (parsed.Has(syn::OptionId::kTrace)) options_.trace = &std::cout;
    if (parsed.operand) script_path_ = syn::PathFromUtf8(*parsed.operand);
    return {};
  }

  syn::FrontEnd* Open(syn::ProgramOutput& out) override {
    syn::ReplayScript script;
    try {
      script = syn::LoadReplayScript(script_path_);
    } catch (const syn::ScriptError& e) {
      out.Report(script_path_.string() + ": " + e.what() + "\n");
      return nullptr;
    } catch (const std::exception& e) {
      out.Report(std::string("synonyms-replay: ") + e.what() + "\n");
      return nullptr;
    }
    std::error_code ignored;
    std::filesystem::create_directories(options_.shots_dir, ignored);
    front_end_.emplace(std::move(script), options_);
    return &*front_end_;
  }

  int Play(syn::Machine& pc) override {
    front_end_->Attach(pc.ega);
    try {
      return syn::RunProgram(pc);
    } catch (const syn::ProgramEnd& end) {
      return end.code;
    } catch (const syn::ScriptEnded&) {
      script_ended_ = true;
      return kScriptEndedCode;
    }
  }

  int End(int code, const std::string& text_screen, syn::ProgramOutput& out) override {
    if (script_ended_) {
      out.Print("script ended\n");
      return kScriptEndedCode;
    }
    out.Print(syn::Cp866ToUtf8(text_screen) + "exit " + std::to_string(code) + "\n");
    return code;
  }

 private:
  syn::HeadlessOptions options_;
  std::filesystem::path script_path_;
  std::optional<syn::HeadlessFrontEnd> front_end_;
  bool script_ended_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  StreamOutput out;
  ReplayProgram replay;
  return syn::RunDesktopProgram(syn::Program::kReplay, argc, argv, replay, out);
}
