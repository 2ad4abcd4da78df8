#include "Commands.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

int main(int argc, char** argv) {
    CLI::App app{"Zorvane: ride through crowded time zones, scan the crowd and zap the disguised aliens."};
    app.set_version_flag("--version", zv::Application::Version());
    app.require_subcommand(0, 1);

    zv::app::PlayOptions play;
    app.add_flag("--headless", play.headless, "Run without a window (automatic when there is no display)");
    app.add_option("--data-dir", play.dataDir, "Private data folder (default: $XDG_DATA_HOME/zorvane)");
    app.add_option("--content", play.contentDir, "Content folder (default: found next to the game)");
    app.add_option("--seed", play.seed, "Seed of the random source, for reproducible runs");
    app.add_option("--frames", play.frames, "Headless: frames to run before stopping")->check(CLI::PositiveNumber);
    app.add_flag("--verbose", play.verbose, "Print information messages too");

    std::vector<std::string> validatePaths;
    CLI::App* validate = app.add_subcommand("validate", "Check content files exactly as the game loads them");
    validate->add_option("paths", validatePaths, "Files or folders (default: the whole content folder)");

    CLI11_PARSE(app, argc, argv);
    if (!play.verbose) zv::Log::SetPrintLevel(zv::Log::Level::Warning);
    if (!play.dataDir.empty()) zv::Application::SetDataPath(play.dataDir);

    if (validate->parsed()) return zv::app::Validate(validatePaths, play.contentDir);
    return zv::app::Play(play);
}
