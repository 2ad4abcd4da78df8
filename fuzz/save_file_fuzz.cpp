// Feeds arbitrary bytes to what loading a save does after reading the file: decode the record stream, map it onto
// the save's members and mend what no save of ours holds. Whatever loads must come out as the game expects it
// (counters within bounds, one valid skin per type, no repeated crystals, every claimed skin unlocked), mending
// it again must change nothing, it must survive our writer unchanged, and every message must be printable text
// of one short line.
// Seeds: tests/core/data/*.sav and fuzz/corpus/nrbf_reader/; run it with both, e.g.
//   fuzz_save_file -max_total_time=600 build/fuzz/corpus-save fuzz/corpus/nrbf_reader tests/core/data

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>

#include "core/SaveFile.h"
#include "core/SaveFileCodec.h"
#include "core/SaveFileMember.h"

namespace {

using zv::SaveFile;
using zv::SaveFileCodec;

[[noreturn]] void Broken(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "save load broken: %s %s\n", what, detail.c_str());
    std::abort();
}

// Longer than any message the load makes from a cut name and a handful of numbers.
constexpr std::size_t kMaxMessage = 400;

void CheckMessage(const std::string& text) {
    if (text.size() > kMaxMessage) Broken("message too long:", text.substr(0, 200));
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) Broken("message has an unprintable byte:", SaveFileCodec::Printable(text));
    }
}

void CheckMended(const SaveFile& f, const std::optional<zv::SkinLibrarySizes>& sizes) {
    for (const zv::SaveFileMember& m : zv::SaveFileMember::All()) {
        const auto* counter = m.In<std::int32_t>(f);
        if (m.check == zv::SaveFileMember::Check::Counter && counter &&
            (*counter < 0 || *counter > SaveFile::counterLimit))
            Broken("counter out of range:", m.name);
        const auto* list = m.In<std::optional<std::vector<std::int32_t>>>(f);
        if (m.check == zv::SaveFileMember::Check::NoRepeats && list && *list) {
            std::unordered_set<std::int32_t> seen;
            for (std::int32_t v : **list)
                if (!seen.insert(v).second) Broken("repeat left in", m.name);
        }
        if (m.check == zv::SaveFileMember::Check::StagesNotNegative && list && *list) {
            for (std::int32_t v : **list)
                if (v < 0) Broken("negative stage left in", m.name);
        }
    }
    if (f.chosenSkins) {
        if (f.chosenSkins->size() != SaveFile::skinTypeCount) Broken("chosenSkins of the wrong length");
        for (std::size_t t = 0; t < f.chosenSkins->size(); ++t) {
            const std::int32_t skin = (*f.chosenSkins)[t];
            if (skin < 0 || (sizes && skin != 0 && skin >= (*sizes)[t])) Broken("chosenSkins entry out of range");
        }
    }
    const std::pair<const std::optional<std::vector<bool>>*, const std::optional<std::vector<bool>>*> pairs[] = {
        {&f.alienSkinsUnlocked, &f.alienSkinsClaimed},
        {&f.gunSkinsUnlocked, &f.gunSkinsClaimed},
        {&f.scannerSkinsUnlocked, &f.scannerSkinsClaimed}};
    for (const auto& [unlocked, claimed] : pairs) {
        if (!*claimed) continue;
        for (std::size_t i = 0; i < (*claimed)->size(); ++i) {
            if ((**claimed)[i] && (!*unlocked || (*unlocked)->size() <= i || !(**unlocked)[i]))
                Broken("a claimed skin is not unlocked");
        }
    }
}

void CheckLoad(std::span<const std::uint8_t> bytes, const std::optional<zv::SkinLibrarySizes>& sizes) {
    SaveFileCodec::DecodeResult loaded = SaveFileCodec::Load(bytes, sizes);
    if (!loaded) {
        if (loaded.error.empty()) Broken("refusal without a message");
        // The reader's own messages may quote the file; the store prints them through Printable.
        CheckMessage(SaveFileCodec::Printable(loaded.error, kMaxMessage - 20));
        return;
    }
    for (const std::string& w : loaded.warnings) CheckMessage(w);
    const SaveFile& mended = *loaded.saveFile;
    CheckMended(mended, sizes);

    SaveFile again = mended;
    if (!zv::SanitizeSaveFile(again, sizes).empty() || again != mended) Broken("mending is not idempotent");

    const std::vector<std::uint8_t> written = SaveFileCodec::Write(mended);
    const SaveFileCodec::DecodeResult back = SaveFileCodec::Load(written, sizes);
    if (!back) Broken("our own bytes refused:", back.error);
    if (!back.warnings.empty()) Broken("our own bytes warn:", back.warnings.front());
    if (*back.saveFile != mended) Broken("our own bytes decode differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // `save check` knows no skin libraries; the game knows them.
    CheckLoad(bytes, std::nullopt);
    CheckLoad(bytes, zv::SkinLibrarySizes{8, 2, 3});
    return 0;
}
