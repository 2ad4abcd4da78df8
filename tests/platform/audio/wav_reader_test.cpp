/*
 * Builds WAV files in memory, writes them to a temporary folder and reads them back through
 * WavReader or through the asset database. The builder appends raw fields in file order: Header
 * first, then a format chunk, then the data, with Finish filling in the overall size at the end.
 * It does not check that sizes match contents, and the tests for broken files rely on that. Good
 * files are compared sample by sample, bad ones by the text of the error.
 */
#include "platform/audio/AudioTypes.h"
#include "platform/audio/WavReader.h"
#include "platform/data/AssetDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zv {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Builds WAV files byte by byte, so the reader is checked against the format, not against a writer of ours.
struct Wav {
    // The file so far. Tests may also append to it directly when they need bytes that no method
    // here writes.
    std::vector<uint8_t> bytes;

    // Copies exactly four characters without a terminator, so shorter names need padding, as in
    // "fmt " with its space.
    void Tag(const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i]));
    }
    // WAV numbers are stored low byte first: 0x1234 becomes 34 12. Writing them by shifts gives
    // the same bytes on any machine.
    void U16(uint16_t v) {
        bytes.push_back(v & 0xFF);
        bytes.push_back(v >> 8);
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back((v >> (8 * i)) & 0xFF);
    }
    // Copies the bit pattern and does not convert the value: 1.0f is 0x3F800000 and is written as
    // 00 00 80 3F.
    void F32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }

    static Wav Header() {
        Wav w;
        w.Tag("RIFF");
        w.U32(0);  // patched by Finish
        w.Tag("WAVE");
        return w;
    }
    // Writes the plain 16-byte layout, where format 1 is integer PCM and 3 is float. The two
    // derived fields are bytes per second and bytes per frame: 48000 Hz, 2 channels and 32 bits
    // give 384000 and 8.
    void Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
        Tag("fmt ");
        U32(16);
        U16(format);
        U16(channels);
        U32(rate);
        U32(rate * channels * bits / 8);
        U16(channels * bits / 8);
        U16(bits);
    }
    // The size counts the body alone. An odd body gets one pad byte that the size leaves out:
    // three bytes are announced as 3 but take up 4.
    void Chunk(const char* tag, const std::vector<uint8_t>& body) {
        Tag(tag);
        U32(static_cast<uint32_t>(body.size()));
        for (uint8_t c : body) bytes.push_back(c);
        if (body.size() & 1) bytes.push_back(0);
    }
    // Writes just the chunk's header. The caller appends the samples, and may append fewer than
    // announced to make a truncated file.
    void DataHeader(uint32_t size) {
        Tag("data");
        U32(size);
    }
    // The RIFF size leaves out the tag and the size field itself, hence the 8. It overwrites bytes
    // 4 to 7, so Header must have been called first, otherwise the subtraction could wrap.
    std::vector<uint8_t> Finish() {
        uint32_t riff = static_cast<uint32_t>(bytes.size() - 8);
        for (int i = 0; i < 4; ++i) bytes[4 + i] = (riff >> (8 * i)) & 0xFF;
        return bytes;
    }
};

class WavFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("zv_wav_" + std::to_string(::getpid()) + "_" + test->name());
        // A run that was cut short may have left a folder of the same name behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "audio");
    }
    void TearDown() override {
        AssetDatabase::Instance().Clear();
        fs::remove_all(dir);
    }
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its path is returned. An existing file of that name is replaced.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        fs::path p = dir / "audio" / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return p.string();
    }
    fs::path dir;
};

TEST_F(WavFiles, Reads16BitMonoAndSkipsOtherChunks) {
    Wav w = Wav::Header();
    w.Format(1, 1, 22050, 16);
    // An odd-sized chunk before the samples: its pad byte must be skipped too.
    w.Chunk("LIST", {'a', 'b', 'c'});
    w.DataHeader(8);
    for (int16_t v : {int16_t(0), int16_t(16384), int16_t(-32768), int16_t(32767)}) w.U16(static_cast<uint16_t>(v));
    std::string error;
    auto clip = WavReader::ReadFile(Write("beep.wav", w.Finish()), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "beep");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    // Samples are divided by 32768, so -32768 becomes exactly -1 while 32767 stays just below 1.
    EXPECT_THAT(clip->Samples(), ::testing::ElementsAre(0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f));
    EXPECT_FLOAT_EQ(clip->Length(), 4.0f / 22050.0f);
}

TEST_F(WavFiles, ReadsFloatStereoPlainAndExtensible) {
    auto samples = [](Wav& w) {
        // Four floats of 4 bytes each, which is two stereo frames.
        w.DataHeader(16);
        for (float f : {0.25f, -0.25f, 1.0f, -1.0f}) w.F32(f);
    };
    Wav plain = Wav::Header();
    plain.Format(3, 2, 48000, 32);
    samples(plain);

    // The extensible layout carries the real format code at the head of its sub-format identifier.
    Wav extensible = Wav::Header();
    extensible.Tag("fmt ");
    // The 16 bytes of the plain layout, 2 for the extension's size and the 22 bytes of the
    // extension.
    extensible.U32(40);
    extensible.U16(0xFFFE);
    extensible.U16(2);
    extensible.U32(48000);
    extensible.U32(48000 * 8);
    extensible.U16(8);
    extensible.U16(32);
    // What follows is 2 bytes of valid bits, 4 of channel mask and a 16-byte sub-format
    // identifier.
    extensible.U16(22);
    extensible.U16(32);
    extensible.U32(3);
    extensible.U16(3);  // sub-format: IEEE float
    // Fills the identifier up to 16 bytes: 2 for the code plus these 14.
    for (int i = 0; i < 14; ++i) extensible.bytes.push_back(0);
    samples(extensible);

    for (auto* w : {&plain, &extensible}) {
        std::string error;
        auto clip = WavReader::ReadFile(Write("pad.wav", w->Finish()), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->FrameCount(), 2);
        EXPECT_FLOAT_EQ(clip->At(0, 0), 0.25f);
        EXPECT_FLOAT_EQ(clip->At(0, 1), -0.25f);
        EXPECT_FLOAT_EQ(clip->At(1, 1), -1.0f);
        // The second frame holds 1 and -1, which cancel out in mono.
        EXPECT_FLOAT_EQ(clip->MonoAt(1), 0.0f);
    }
}

// The problem is a part of the expected message, as the reader puts the path in front of it.
struct BadWav {
    const char* label;
    std::vector<uint8_t> bytes;
    const char* problem;
};

std::vector<BadWav> BadWavs() {
    std::vector<BadWav> out;
    out.push_back({"empty", {}, "too short for a WAV file (0 bytes)"});
    {
        // Twelve bytes, as many as a real header, so the file is refused for its tags and not for
        // its length.
        Wav w;
        w.Tag("OggS");
        w.U32(0);
        w.Tag("vorb");
        out.push_back({"not riff", w.bytes, "not a RIFF/WAVE file"});
    }
    {
        Wav w = Wav::Header();
        w.Tag("fmt ");
        w.U32(16);
        w.U16(1);
        w.U16(1);  // the header stops here
        out.push_back({"truncated header", w.Finish(), "truncated: the format chunk holds 16 bytes but only 4 follow"});
    }
    {
        Wav w = Wav::Header();
        w.Format(1, 1, 22050, 16);
        w.DataHeader(1000);
        w.U16(1);
        out.push_back({"truncated data", w.Finish(), "truncated: the data chunk holds 1000 bytes but only 2 follow"});
    }
    {
        Wav w = Wav::Header();
        w.Format(1, 1, 22050, 16);
        // Three bytes are announced and three follow, so nothing is truncated, but a 16-bit mono
        // frame needs two and the last byte is left over.
        w.DataHeader(3);
        w.U16(1);
        w.bytes.push_back(0);
        out.push_back({"partial frame", w.Finish(), "ends inside a sample frame"});
    }
    {
        Wav w = Wav::Header();
        w.Format(1, 1, 22050, 8);
        w.DataHeader(2);
        w.U16(0);
        out.push_back({"8-bit", w.Finish(), "unsupported sample format 8-bit PCM (16-bit PCM or 32-bit float only)"});
    }
    {
        Wav w = Wav::Header();
        w.Format(3, 1, 22050, 64);
        w.DataHeader(8);
        w.U32(0);
        w.U32(0);
        out.push_back({"double", w.Finish(), "unsupported sample format 64-bit float"});
    }
    {
        Wav w = Wav::Header();
        w.Format(1, 6, 48000, 16);
        // One whole frame of six 16-bit samples, so the channel count is the only thing wrong.
        w.DataHeader(12);
        for (int i = 0; i < 6; ++i) w.U16(0);
        out.push_back({"5.1", w.Finish(), "unsupported channel count 6 (mono or stereo only)"});
    }
    {
        Wav w = Wav::Header();
        w.Format(1, 1, 22050, 16);
        out.push_back({"no data", w.Finish(), "no data chunk"});
    }
    return out;
}

TEST_F(WavFiles, RefusesWhatItCannotPlayNamingFileAndProblem) {
    for (const auto& bad : BadWavs()) {
        SCOPED_TRACE(bad.label);
        // Each case overwrites the same file, and the trace above tells which one failed.
        std::string path = Write("bad.wav", bad.bytes);
        std::string error;
        EXPECT_FALSE(WavReader::ReadFile(path, error));
        EXPECT_THAT(error, HasSubstr(path + ": "));
        EXPECT_THAT(error, HasSubstr(bad.problem));
    }
    std::string error;
    EXPECT_FALSE(WavReader::ReadFile((dir / "missing.wav").string(), error));
    EXPECT_THAT(error, HasSubstr("missing.wav: cannot be opened"));
}

TEST_F(WavFiles, ContentFolderLoadsRecordedAndSynthesisedClips) {
    Wav w = Wav::Header();
    w.Format(1, 1, 8000, 16);
    w.DataHeader(2);
    w.U16(100);
    Write("beep.wav", w.Finish());
    Write("broken.wav", {'R', 'I', 'F', 'F'});
    std::ofstream(dir / "audio" / "zap.sfx.json") << R"({"kind": "sweep", "from": 880, "to": 220, "duration": 0.2,
        "attack": 0.01, "release": 0.1, "volume": 0.6, "noise": 0.1})";
    std::ofstream(dir / "audio" / "notes.json") << "{}";

    RegisterAudioTypes();
    std::vector<std::string> errors;
    // A false result means that some files failed. The good ones are still loaded, as the lookups
    // below show.
    EXPECT_FALSE(AssetDatabase::Instance().LoadFolder(dir.string(), errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors, ::testing::Contains(HasSubstr("broken.wav: too short for a WAV file")));
    EXPECT_THAT(errors, ::testing::Contains(HasSubstr("notes.json: sound descriptions are named <name>.sfx.json")));

    auto beep = AssetDatabase::Instance().Find<AudioClip>("beep");
    auto zap = AssetDatabase::Instance().Find<AudioClip>("zap");
    ASSERT_TRUE(beep);
    ASSERT_TRUE(zap);
    EXPECT_EQ(beep->FrameCount(), 1);
    EXPECT_EQ(zap->SampleRate(), 44100);
    // 0.2 s at 44100 samples per second.
    EXPECT_EQ(zap->FrameCount(), 8820);
}

}  // namespace
}  // namespace zv
