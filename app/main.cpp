/*
 * Turns the command line into one run of the program and makes that run's result the exit code.
 * The parser writes straight into the play options and a few locals, and a bad argument ends the
 * program before anything else happens. Process-wide settings, the log level and the data folder,
 * are then applied, and the first matching choice runs: a subcommand, the bot, or else normal
 * play. The bot's run builds its own engine and loads the content before it starts.
 */
#include "Autoplay.h"
#include "Commands.h"
#include "DesktopPlay.h"
#include "Runtime.h"
#include "core/SaveCommands.h"

#include "platform/data/Content.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessHost.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

namespace {

// `zorvane --autoplay`: the bot plays headless from the saved progress and prints each level's outcome;
// with --screenshot, one of its frames is drawn offscreen too.
int RunAutoplay(const zv::app::PlayOptions& play, int levels) {
    // Declared first, so it is destroyed last: the host and the bot below are both built on this
    // engine and go before it. Each step is a fixed 1/60 second, which together with the seed lets
    // a run be repeated.
    zv::app::Runtime runtime(zv::Engine::Config{1.0f / 60.0f, play.seed});
    zv::app::RegisterTypes();
    zv::Application::EnsureDataPath();
    std::vector<std::string> errors;
    const std::string root = zv::app::ContentRoot(play.contentDir);
    if (!zv::Content::Load(root, errors)) {
        // Problems go to stderr, which leaves stdout to the bot's lines about levels.
        for (const auto& e : errors) fmt::print(stderr, "{}\n", e);
        fmt::print(stderr, "zorvane: the content in {} has problems; run 'zorvane validate' for the full list\n", root);
        return 1;
    }
    zv::app::Autoplay::Options options;
    options.levels = levels;
    // A screenshot run takes over the runtime and the options here, so no headless host or second
    // bot is made for it.
    if (!play.screenshot.empty()) return zv::app::AutoplayScreenshot(runtime, play, options);
    zv::HeadlessHost host(runtime.engine, play.width, play.height);
    zv::app::Autoplay bot(host, options);
    return bot.Run(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Zorvane: ride through crowded time zones, scan the crowd and zap the disguised aliens."};
    app.set_version_flag("--version", zv::Application::Version());
    // No subcommand is allowed too, because plain play and the bot are chosen by flags alone.
    app.require_subcommand(0, 1);

    // The parser keeps references to these fields and fills them in while parsing, so an option
    // that is not given leaves the default from PlayOptions in place.
    zv::app::PlayOptions play;
    app.add_flag("--headless", play.headless, "Run without a window (automatic when there is no display)");
    app.add_option("--data-dir", play.dataDir, "Private data folder (default: $XDG_DATA_HOME/zorvane)");
    app.add_option("--content", play.contentDir, "Content folder (default: found next to the game)");
    app.add_option("--seed", play.seed, "Seed of the random source, for reproducible runs");
    app.add_option("--frames", play.frames, "Headless: frames to run before stopping")->check(CLI::PositiveNumber);
    app.add_flag("--verbose", play.verbose, "Print information messages too");
    app.add_option(
        "--screenshot", play.screenshot,
        "Write what the window would show at --at-frame to this PNG file and stop; with --autoplay the bot plays on");
    app.add_option("--at-frame", play.atFrame, "Screenshot: the frame to capture (default 60)")
        ->check(CLI::PositiveNumber);
    app.add_option("--back-at-frame", play.backAtFrame, "Autoplay screenshot: press the back key at this frame")
        ->check(CLI::PositiveNumber);
    app.add_option("--zap-citizen-at-frame", play.zapCitizenAtFrame,
                   "Autoplay screenshot: the gun zaps a citizen of the section at this frame")
        ->check(CLI::PositiveNumber);
    app.add_option("--width", play.width, "Screenshot and window width in pixels")->check(CLI::PositiveNumber);
    app.add_option("--height", play.height, "Screenshot and window height in pixels")->check(CLI::PositiveNumber);
    bool autoplay = false;
    // Stays 0 when --levels is absent. The positive-number check refuses a typed 0, so 0 can only
    // mean that no limit was given.
    int levels = 0;
    app.add_flag("--autoplay", autoplay,
                 "Headless: a bot plays the campaign through the pointer, one line per level outcome");
    app.add_option("--levels", levels, "Autoplay: level outcomes to play (default: to the end of the campaign)")
        ->check(CLI::PositiveNumber);

    std::vector<std::string> validatePaths;
    CLI::App* validate = app.add_subcommand("validate", "Check content files exactly as the game loads them");
    validate->add_option("paths", validatePaths, "Files or folders (default: the whole content folder)");

    CLI::App* levelList = app.add_subcommand("levels", "List each level's sections and aliens as its data has them");

    std::string saveFile;
    // Exactly one of show and check must follow, so "save" alone is a parse error and both can
    // share one file variable.
    CLI::App* save = app.add_subcommand("save", "Inspect a save file")->require_subcommand(1);
    CLI::App* saveShow = save->add_subcommand("show", "Print a save file as JSON (member names as keys)");
    CLI::App* saveCheck = save->add_subcommand("check", "Validate a save file");
    for (CLI::App* c : {saveShow, saveCheck}) c->add_option("FILE", saveFile, "The save file")->required();

    // Returns from main on a parse error, and also after printing the help or the version, so
    // nothing below runs in those cases.
    CLI11_PARSE(app, argc, argv);
#ifdef __EMSCRIPTEN__
    // In a page every save, the bot's too, is copied out to the browser's storage as soon as it is written.
    zv::WebPage::KeepWrittenFiles();
#endif
    // Tells a size the user typed from a default one. Either option is enough: --width 800 alone
    // counts 1 + 0, which is above 0.
    play.sizeGiven = app.count("--width") + app.count("--height") > 0;
    if (!play.verbose) zv::Log::SetPrintLevel(zv::Log::Level::Warning);
    if (!play.dataDir.empty()) zv::Application::SetDataPath(play.dataDir);

    // Subcommands are tested before the bot flag, so "--autoplay levels" lists the levels and
    // plays nothing.
    if (saveShow->parsed()) return zv::SaveCommands::Show(saveFile, std::cout, std::cerr);
    if (saveCheck->parsed()) return zv::SaveCommands::Check(saveFile, std::cout, std::cerr);
    if (validate->parsed()) return zv::app::Validate(validatePaths, play.contentDir);
    if (levelList->parsed()) return zv::app::ListLevels(play.contentDir);
    if (autoplay) return RunAutoplay(play, levels);
    return zv::app::Play(play);
}
