#pragma once

#include "support/EngineFixture.h"

#include "platform/services/Services.h"
#include "platform/services/TarvessaSDK.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace zv::test {

// An engine, a private data folder and fresh services for each test; the services go before the
// engine, as they must.
class ServicesFixture : public EngineFixture {
protected:
    ServicesFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zv-services-XXXXXX").string();
        dataDir = mkdtemp(pattern.data()) ? pattern : std::string();
        Application::SetDataPath(dataDir);
        // The remote settings file is looked for here too.
        Application::SetConfigPath(dataDir);
        Services::Reset();
        TarvessaSDK::Reset();
    }

    void TearDown() override {
        Services::Reset();
        TarvessaSDK::Reset();
        EngineFixture::TearDown();
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    }

    std::string DataFile(const std::string& name) const { return dataDir + "/" + name; }

    void WriteDataFile(const std::string& name, const std::string& text) const {
        std::ofstream(DataFile(name), std::ios::binary) << text;
    }

    std::string ReadDataFile(const std::string& name) const {
        std::ifstream in(DataFile(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // For work done on other threads: frames with a short real pause between them.
    bool StepUntilReal(const std::function<bool()>& condition, double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::string dataDir;
};

}  // namespace zv::test
