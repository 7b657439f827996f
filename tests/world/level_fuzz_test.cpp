// Mutation test of the chunk reader: the shipped chunk documents with bytes flipped,
// pieces cut or repeated, numbers changed and hostile pieces inserted are read again and
// again. Nothing may crash, hang or leave a chunk that breaks the reader's promises.
// Deterministic: the same seeds every run. DIPFLUX_FUZZ_ITERATIONS and DIPFLUX_FUZZ_SEED
// make a longer or different run (see README.md).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/data_folder.h"
#include "platform/text_lines.h"
#include "tests/world/level_fixtures.h"

namespace fs = std::filesystem;

namespace {

constexpr int DEFAULT_ITERATIONS = 40000;

// Each entry replaces a whole run of digits, and a sign in front of the run stays: "-5" can become
// "--1", and the empty entry deletes the number. The long run of nines does not fit in 64 bits.
const char* const NUMBERS[] = {"0",          "-1", "-2147483648", "2147483647", "2000000000",
                               "99999999999999999999", "1", "3", "", "16384", "262145", "+7"};
// Inserted at a random offset, so even a piece that is well formed by itself may land inside a
// tag, an attribute or a cell name.
const char* const PIECES[] = {
    ",Spikes:300",
    ",SpaceA:500",
    ":2000000000",
    ",-:-5",
    ",,,::,",
    "<conn sx=\"0\" sy=\"0\" mx=\"1\" my=\"1\"/>",
    "<conn sx=\"1\" sy=\"7\" mx=\"1\" my=\"7\"/>",
    "<path x=\"1\" y=\"1\" pts=\"[1,1]>[2,\"/>",
    "<level w=\"1\" h=\"1\" leftX=\"0\" leftY=\"0\" rightX=\"0\" rightY=\"0\">",
    "</level>",
    "<floor>SpaceB:40</floor>",
    "<entity>GemA++%:3,Player</entity>",
    "<![CDATA[Floor:5]]>",
    "&amp;&#10;",
    "<!-- , -->",
    "\r\n",
};

// An unset variable gives the fallback; a set one goes through atoi, so text that does not start
// with a number counts as 0.
int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// test.xml joins the list only if it can be read. The first test takes an index modulo the list's
// size, so it asserts beforehand that the list is not empty.
std::vector<std::string> ShippedDocuments() {
    std::vector<std::string> texts;
    for (const ChunkDocument& d : ChunkTables::DocumentsInFolder(DIPFLUX_LEVELS_DIR "/chunks", false)) {
        texts.push_back(d.text);
    }
    if (auto test = ReadTextFile(DIPFLUX_LEVELS_DIR "/test.xml")) texts.push_back(*test);
    return texts;
}

// Applies one to four mutations, each to the result of the one before, so a cut can hit a piece
// just inserted. All choices come from the caller's generator: equal text and generator state give
// equal output.
std::string Mutate(std::string text, std::mt19937& random) {
    // Gives an index below n, and 0 for n == 0, where the modulo would divide by zero.
    const auto pick = [&](size_t n) { return n == 0 ? 0 : size_t(random() % n); };
    const int mutations = 1 + int(random() % 4);
    for (int m = 0; m < mutations; ++m) {
        switch (random() % 5) {
            case 0:  // flip bytes
                // The empty check is needed because an earlier mutation may have cut the whole
                // text away, leaving no byte to overwrite.
                for (int k = 0, n = 1 + int(random() % 8); k < n && !text.empty(); ++k) {
                    text[pick(text.size())] = char(random() % 256);
                }
                break;
            case 1: {  // cut a piece
                const size_t at = pick(text.size());
                // The + 1 lets the cut reach the end: with 10 characters and at 4, the length is 0
                // to 6. An empty text gives erase(0, 0), which is valid.
                text.erase(at, pick(text.size() - at + 1));
                break;
            }
            case 2: {  // repeat a piece
                const size_t at = pick(text.size());
                // Copied out before the insertion shifts the text; substr shortens a piece that
                // would run past the end.
                const std::string piece = text.substr(at, pick(200));
                text.insert(pick(text.size() + 1), piece);
                break;
            }
            case 3: {  // change a number
                std::vector<size_t> starts;
                for (size_t i = 0; i < text.size(); ++i) {
                    // A digit starts a run only if no digit precedes it, so 24 counts once. The
                    // cast matters because isdigit is undefined for most negative values, which
                    // flipped bytes can give where char is signed.
                    if (std::isdigit((unsigned char)text[i]) && (i == 0 || !std::isdigit((unsigned char)text[i - 1]))) {
                        starts.push_back(i);
                    }
                }
                // Leaves only the switch: this mutation changes nothing, but the remaining ones
                // still run.
                if (starts.empty()) break;
                const size_t at = starts[pick(starts.size())];
                size_t end = at;
                while (end < text.size() && std::isdigit((unsigned char)text[end])) ++end;
                text.replace(at, end - at, NUMBERS[pick(std::size(NUMBERS))]);
                break;
            }
            default:  // insert a hostile piece
                text.insert(pick(text.size() + 1), PIECES[pick(std::size(PIECES))]);
                break;
        }
    }
    return text;
}

// What every chunk the reader hands out must satisfy.
void ExpectSound(const Chunk& chunk) {
    ASSERT_EQ(chunk.floorXtoY.size(), size_t(chunk.width));
    for (int i = 0; i < Chunk::LAYER_COUNT; ++i) {
        // For a width of 8, mirror cells may have x from -1 to 8, cells of the other layers 0 to
        // 7.
        const int margin = i == Chunk::MIRROR ? 1 : 0;  // the skin may lie just outside
        for (const auto& [p, name] : chunk.layers[size_t(i)]) {
            ASSERT_TRUE(p.x >= -margin && p.y >= -margin && p.x < chunk.width + margin &&
                        p.y < chunk.height + margin)
                << Chunk::LAYER_KEYS[size_t(i)] << " " << p.ToString();
            ASSERT_FALSE(name.empty());
            ASSERT_LE(name.size(), ChunkLimits::MAX_NAME_LENGTH);
        }
    }
    for (const auto& [p, list] : chunk.conn) {
        for (Pos q : list) ASSERT_NE(q, p) << "a connection lists its own cell";
    }
    ASSERT_EQ(int(chunk.gems.size()), chunk.gemsTotal);
}

TEST(LevelFuzzTest, MutatedShippedChunksNeverBreakTheReader) {
    LevelTestState state;
    const std::vector<std::string> documents = ShippedDocuments();
    ASSERT_FALSE(documents.empty());
    const int iterations = EnvInt("DIPFLUX_FUZZ_ITERATIONS", DEFAULT_ITERATIONS);
    const int seed = EnvInt("DIPFLUX_FUZZ_SEED", 1);
    int read = 0, refused = 0;
    for (int i = 0; i < iterations; ++i) {
        // The mutation depends on seed and i alone, not on the iterations before it. With seed 1,
        // iteration 5 starts from 1000008; the unsigned arithmetic wraps instead of overflowing.
        std::mt19937 random(uint32_t(seed) * 1000003u + uint32_t(i));
        const std::string text = Mutate(documents[size_t(i) % documents.size()], random);
        LevelDiagnostics diagnostics;
        const ChunkReadOptions options{i % 2 == 0};
        const auto chunk = ChunkReader::Read("f", text, "f.xml", diagnostics, options);
        // The line holding the end of the text is the highest one a diagnostic may name.
        const int lastLine = TextLines(text).LineOf(text.size());
        for (const LevelDiagnostic& d : diagnostics.All()) {
            ASSERT_GE(d.line, 1) << d.Format();
            ASSERT_LE(d.line, lastLine) << d.Format();
        }
        if (chunk) {
            ++read;
            ExpectSound(*chunk);
            // An ASSERT inside ExpectSound returns only from that helper, so the failure is picked
            // up here to stop the loop and print the text that caused it.
            if (HasFatalFailure()) FAIL() << "seed " << seed << " iteration " << i << ":\n" << text;
        } else {
            ++refused;
            ASSERT_TRUE(diagnostics.HasErrors()) << "refused without an error:\n" << text;
        }
    }
    // Both outcomes are exercised, or the mutations are too mild or too wild.
    EXPECT_GT(read, iterations / 20);
    // With the default 40000 iterations, each outcome has to occur more than 2000 times.
    EXPECT_GT(refused, iterations / 20);
}

TEST(LevelFuzzTest, MutatedChunkListsAndChainsStayConsistent) {
    const std::vector<std::string> documents = ShippedDocuments();
    const int iterations = EnvInt("DIPFLUX_FUZZ_ITERATIONS", DEFAULT_ITERATIONS) / 20;
    for (int i = 0; i < iterations; ++i) {
        // Made inside the loop so that its constructor and destructor clear the chunk tables; no
        // chunk of one iteration's chain reaches the next.
        LevelTestState state;
        // Seeded from i alone, so iteration i uses the same random sequence whatever
        // DIPFLUX_FUZZ_SEED says.
        std::mt19937 random(uint32_t(i) + 77u);
        std::vector<ChunkDocument> chunks;
        std::string list;
        for (size_t k = 0; k < documents.size(); ++k) {
            const std::string name = "c" + std::to_string(k);
            // About one document in three is mutated, so intact and damaged chunks meet in one
            // chain.
            chunks.push_back({name, name + ".xml", random() % 3 == 0 ? Mutate(documents[k], random) : documents[k]});
            list += name + (random() % 2 ? "+" + std::to_string(random() % 10) : "") + "\n";
        }
        ChunkTables::ReadChunks(chunks);
        ChunkTables::ReadChunkList(Mutate(list, random), "list");
        ChunkTables::PlaceChain();
        // Chunks must join without gap or overlap: widths 8, 4 and 10 need x at 0, 8 and 12 and a
        // total of 22. An empty chain passes with a total of 0.
        int width = 0;
        for (size_t k = 0; k < ChunkTables::Records().chunkList.size(); ++k) {
            const Chunk& c = *ChunkTables::Records().chunkList[k];
            ASSERT_EQ(c.index, int(k));
            ASSERT_EQ(c.x, width);
            width += c.width;
        }
        ASSERT_EQ(ChunkTables::Records().width, width);
    }
}

}  // namespace
