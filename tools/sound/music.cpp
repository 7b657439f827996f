/*
 * Parses song and mix text and renders a song through a mix into one stereo loop. ReadSong turns
 * tokens into notes whose steps count from the start of their pattern, and ReadMix collects a
 * voice per instrument name. RenderMusic joins the two by that name: it walks the form once per
 * instrument, renders the notes into a mono buffer and adds that to left, right and the reverb
 * send, then processes the whole mix.
 */
#include "tools/sound/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>

#include "tools/sound/dc_remove.h"

namespace {

// "c4", "f#3", "bb2" as MIDI notes (c4 = 60); false for anything else.
bool ParseNote(const std::string& text, int& midi) {
    // Semitones above c. The table starts at a but the octave at c, so a and b hold the highest
    // values.
    static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (text.size() < 2) return false;
    const char letter = char(std::tolower(static_cast<unsigned char>(text[0])));
    if (letter < 'a' || letter > 'g') return false;
    int note = SEMITONES[letter - 'a'];
    size_t i = 1;
    if (text[i] == '#') note += 1, ++i;
    else if (text[i] == 'b' && i + 1 < text.size()) note -= 1, ++i;
    // One digit, or a minus and one digit, must remain: c10 fails here, and reading text[i + 1]
    // below stays inside the string.
    if (i >= text.size() || (i + 1 != text.size() && !(text[i] == '-' && i + 2 == text.size())))
        return false;
    int octave = 0;
    if (text[i] == '-') {
        if (!std::isdigit(static_cast<unsigned char>(text[i + 1]))) return false;
        octave = -(text[i + 1] - '0');
    } else {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        octave = text[i] - '0';
    }
    // c4 gives 5 * 12 + 0 = 60, bb2 gives 3 * 12 + 10 = 46. A flat may cross the octave: cb4 is
    // 59, the same as b3. g9 is the top at 127.
    midi = (octave + 1) * 12 + note;
    return midi >= 0 && midi <= 127;
}

// Splits off the optional :n, then cuts the rest at each plus: c4+e4:8 gives pitches 60 and 64
// with length 8. The step is left to the caller, and after false the note may be half filled.
bool ParseToken(const std::string& token, bool drums, SongNote& note) {
    std::string body = token;
    note.length = 1;
    if (size_t colon = token.find(':'); colon != std::string::npos) {
        body = token.substr(0, colon);
        const std::string count = token.substr(colon + 1);
        // Three digits at most keep std::stoi in range, and the digit test rejects signs.
        if (count.empty() || count.size() > 3) return false;
        for (char c : count) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
        note.length = std::stoi(count);
        if (note.length < 1) return false;
    }
    note.pitches.clear();
    note.hits.clear();
    if (body == ".") return true;
    size_t from = 0;
    // The <= also runs the loop for an empty item, so c4+ and :4 are rejected; with < they would
    // pass as a plain c4 and a rest.
    while (from <= body.size()) {
        size_t plus = body.find('+', from);
        if (plus == std::string::npos) plus = body.size();
        const std::string item = body.substr(from, plus - from);
        if (drums) {
            if (item.size() != 1 || std::string("ksho").find(item[0]) == std::string::npos) return false;
            note.hits += item;
        } else {
            int midi = 0;
            if (!ParseNote(item, midi)) return false;
            note.pitches.push_back(midi);
        }
        from = plus + 1;
    }
    return true;
}

}  // namespace

// tempo 140 with beat 4 gives 44100 * 60 / 560 = 4725. Tempo 130 gives about 5088.46, so the value
// stays a double and rounding is left to the final positions.
double Song::SamplesPerStep() const { return SAMPLE_RATE * 60.0 / (double(tempo) * beat); }

int Song::TotalSteps() const {
    int steps = 0;
    for (int index : form) steps += patterns[size_t(index)].bars * bar;
    return steps;
}

size_t Song::TotalSamples() const { return size_t(std::llround(TotalSteps() * SamplesPerStep())); }

bool ReadSong(const std::string& path, Song& song, std::string& error) {
    ParamFile file;
    if (!ReadParamFile(path, file, error)) return false;
    song = Song{};
    // Points into song.patterns, whose elements can move on push_back, so it is taken again after
    // each one.
    SongPattern* pattern = nullptr;
    std::set<std::string> written;  // parts written in the current pattern
    // Drum hits (k s h o) and note names (a to g) start with different letters.
    for (const ParamLine& line : file.lines) {
        float value = 0;
        int count = 0;
        if (line.key == "tempo" && ValueFloat(line, 0, value) && value >= 40 && value <= 300) {
            song.tempo = value;
        } else if (line.key == "beat" && ValueInt(line, 0, count) && count >= 1 && count <= 16) {
            song.beat = count;
        } else if (line.key == "bar" && ValueInt(line, 0, count) && count >= 1 && count <= 64) {
            song.bar = count;
        } else if (line.key == "pattern") {
            const bool like = line.values.size() == 4 && line.values[2] == "like";
            if ((line.values.size() != 2 && !like) || !ValueInt(line, 1, count) || count < 1 ||
                count > 64) {
                error = LineError(file, line, "pattern needs a name and a number of bars, and "
                                              "may go on with: like PATTERN");
                return false;
            }
            for (const SongPattern& p : song.patterns) {
                if (p.name == line.values[0]) {
                    error = LineError(file, line, "pattern '" + p.name + "' is defined twice");
                    return false;
                }
            }
            SongPattern added{line.values[0], count, {}};
            if (like) {
                auto base = std::find_if(song.patterns.begin(), song.patterns.end(),
                                         [&](const SongPattern& p) { return p.name == line.values[3]; });
                if (base == song.patterns.end() || base->bars != count) {
                    error = LineError(file, line, "like needs an earlier pattern of as many bars");
                    return false;
                }
                // The parts are copied as written, not yet repeated to fill the pattern, and
                // before the push_back below, which can invalidate base.
                added.parts = base->parts;
            }
            song.patterns.push_back(std::move(added));
            pattern = &song.patterns.back();
            written.clear();
        } else if (line.key == "form") {
            // Patterns must be defined above the form line that names them; several form lines add
            // up. Indices stay valid when later patterns make the vector grow.
            for (const std::string& name : line.values) {
                auto it = std::find_if(song.patterns.begin(), song.patterns.end(),
                                       [&](const SongPattern& p) { return p.name == name; });
                if (it == song.patterns.end()) {
                    error = LineError(file, line, "no pattern named '" + name + "'");
                    return false;
                }
                song.form.push_back(int(it - song.patterns.begin()));
            }
        } else if (line.indent > 0 && pattern) {
            std::vector<SongNote>& notes = pattern->parts[line.key];
            // A part written here replaces the one copied from the pattern it is like.
            if (written.insert(line.key).second) notes.clear();
            // A second line for the same part goes on where the first ended: e5:2 g5:2 a5:4 .:8
            // takes steps 0, 2, 4 and 8, and the next line starts at 16.
            int step = notes.empty() ? 0 : notes.back().step + notes.back().length;
            for (const std::string& token : line.values) {
                SongNote note;
                const bool drums = std::string("ksho").find(token[0]) != std::string::npos;
                if (!ParseToken(token, drums, note)) {
                    error = LineError(file, line, "'" + token + "' is not a note, chord, rest or drum hit");
                    return false;
                }
                note.step = step;
                step += note.length;
                notes.push_back(note);
            }
        } else {
            error = LineError(file, line, "expected tempo, beat, bar, pattern, an indented part line or form");
            return false;
        }
    }
    if (song.form.empty()) {
        error = path + ": the song has no form";
        return false;
    }
    // Every part fills its pattern, repeated when it is a whole divisor of it.
    for (SongPattern& p : song.patterns) {
        // Worked out after all lines are read, since bar may stand below the patterns.
        const int steps = p.bars * song.bar;
        for (auto& [part, notes] : p.parts) {
            // A part line without tokens leaves length 0, caught before the modulo. A part longer
            // than its pattern fails too: 64 % 80 is 64.
            const int length = notes.empty() ? 0 : notes.back().step + notes.back().length;
            if (length == 0 || steps % length != 0) {
                error = path + ": part '" + part + "' of pattern '" + p.name + "' lasts " +
                        std::to_string(length) + " steps, which does not divide its " +
                        std::to_string(steps);
                return false;
            }
            // Copied because push_back would invalidate a loop over notes itself. A 16-step part
            // in a 64-step pattern gets three more copies, moved by 16, 32 and 48.
            const std::vector<SongNote> once = notes;
            for (int repeat = 1; repeat < steps / length; ++repeat) {
                for (SongNote note : once) {
                    note.step += repeat * length;
                    notes.push_back(note);
                }
            }
        }
    }
    return true;
}

// After the first instrument line, other lines are read as voice settings, so song, reverb,
// loudness, ceiling and seed must stand above it.
bool ReadMix(const std::string& path, MixParams& mix, std::string& error) {
    ParamFile file;
    if (!ReadParamFile(path, file, error)) return false;
    mix = MixParams{};
    VoiceParams* instrument = nullptr;
    for (const ParamLine& line : file.lines) {
        float value = 0;
        if (line.key == "instrument" && line.values.size() == 1) {
            // Map elements stay in place as others are added, so the pointer holds. A repeated
            // name goes on with the same voice.
            instrument = &mix.instruments[line.values[0]];
        } else if (instrument) {
            if (!SetVoiceParam(*instrument, file, line, error)) return false;
        } else if (line.key == "song" && line.values.size() == 1) {
            mix.songPath = (std::filesystem::path(path).parent_path() / line.values[0]).string();
        } else if (line.key == "reverb" && ValueFloat(line, 0, mix.reverb.room) &&
                   ValueFloat(line, 1, mix.reverb.damp) && ValueFloat(line, 2, mix.reverb.wet)) {
        } else if (line.key == "loudness" && ValueFloat(line, 0, value) && value < -6 && value > -40) {
            mix.loudnessDb = value;
        } else if (line.key == "ceiling" && ValueFloat(line, 0, value) && value <= -0.1f && value > -20) {
            mix.ceilingDb = value;
        } else if (line.key == "seed" && ValueFloat(line, 0, value) && value >= 0) {
            mix.seed = uint64_t(value);
        } else {
            error = LineError(file, line, "expected song, reverb (room damp wet), loudness (dB), "
                                          "ceiling (dB), seed or instrument NAME");
            return false;
        }
    }
    if (mix.songPath.empty()) {
        error = path + ": a mix needs a song";
        return false;
    }
    return true;
}

// Song parts with no instrument of their name stay silent. Pass levels empty: entries already in
// it would be converted as if they were powers.
std::vector<float> RenderMusic(const Song& song, const MixParams& mix,
                               std::map<std::string, float>* levels) {
    const size_t total = song.TotalSamples();
    const double perStep = song.SamplesPerStep();
    std::vector<float> left(total, 0.0f), right(total, 0.0f), send(total, 0.0f), part(total);
    // Each sound takes the next seed, in name order of the instruments, so extra notes in one
    // shift the seeds of those after it. The factor sets neighbouring mix seeds 1000003 apart.
    uint64_t seed = mix.seed * 1000003u;
    for (const auto& [name, voice] : mix.instruments) {
        std::fill(part.begin(), part.end(), 0.0f);
        int patternStart = 0;
        for (int index : song.form) {
            const SongPattern& pattern = song.patterns[size_t(index)];
            auto notes = pattern.parts.find(name);
            if (notes != pattern.parts.end()) {
                for (const SongNote& note : notes->second) {
                    // Rounded from the song's start, so errors do not add up: at 5088.46 samples a
                    // step, step 10 falls on 50885, not on 10 * 5088 = 50880.
                    const int64_t at = std::llround((patternStart + note.step) * perStep);
                    const float seconds = float(note.length * perStep / SAMPLE_RATE);
                    if (voice.drums) {
                        for (char hit : note.hits) RenderDrum(hit, voice, ++seed, part, at, DbToGain(voice.gainDb));
                        continue;
                    }
                    if (voice.arp > 0 && note.pitches.size() > 1) {
                        // With length 8, arp 2 and three pitches, four tones play at steps 0, 2, 4
                        // and 6, the fourth being the first pitch again. A note shorter than arp
                        // still gets one tone.
                        const int count = std::max(1, note.length / voice.arp);
                        const float each = float(voice.arp * perStep / SAMPLE_RATE);
                        for (int k = 0; k < count; ++k) {
                            const float f = NoteFrequency(note.pitches[size_t(k) % note.pitches.size()] + 12 * voice.octave);
                            RenderVoice(voice, f, f, each * voice.gate, ++seed, part,
                                        at + std::llround(k * voice.arp * perStep), true);
                        }
                        continue;
                    }
                    // Keeps a chord's power near that of a single note: four pitches play at gain
                    // 0.5 each. The max covers rests.
                    const float chordGain = 1.0f / std::sqrt(float(std::max<size_t>(1, note.pitches.size())));
                    for (int pitch : note.pitches) {
                        const float f = NoteFrequency(pitch + 12 * voice.octave);
                        RenderVoice(voice, f, f, seconds * voice.gate, ++seed, part, at, true, chordGain);
                    }
                }
            }
            // Moves on even when the instrument is absent from this pattern; otherwise its later
            // notes would come too early.
            patternStart += pattern.bars * song.bar;
        }
        // The drum kit's filter darkens the whole kit.
        if (voice.drums && voice.filter == FilterType::LOWPASS) LowpassLoop(part, voice.cutoffFrom);
        if (levels) {
            double sum = 0;
            for (float v : part) sum += double(v) * v;
            (*levels)[name] = float(sum / double(std::max<size_t>(total, 1)));
        }
        // Constant-power pan.
        const float angle = (voice.pan + 1) * PI / 4;
        // The centre gives both sides gain 1, hard left gives 1.41 and 0: the squares add up to 2
        // at each pan.
        const float gl = std::cos(angle) * std::sqrt(2.0f), gr = std::sin(angle) * std::sqrt(2.0f);
        for (size_t i = 0; i < total; ++i) {
            left[i] += part[i] * gl;
            right[i] += part[i] * gr;
            send[i] += part[i] * voice.send;
        }
    }
    if (levels) {
        double sum = 0;
        // The half matches the pan gains, so an instrument playing alone comes out at 0 dB
        // wherever it is panned. Until the loop below, levels holds mean powers, not dB.
        for (size_t i = 0; i < total; ++i) sum += 0.5 * (double(left[i]) * left[i] + double(right[i]) * right[i]);
        const double mean = sum / double(std::max<size_t>(total, 1));
        for (auto& [name, power] : *levels) {
            power = mean > 0 && power > 0 ? float(10 * std::log10(power / mean)) : -120.0f;
        }
    }
    // The order matters: the levels above are taken dry, the reverb goes in before the loudness is
    // set, and the limiter comes last because a later gain could lift peaks past the ceiling.
    AddLoopReverb(send, mix.reverb, left, right);
    BlockDcLoop(left);
    BlockDcLoop(right);
    NormaliseLoudness(left, right, mix.loudnessDb);
    LimitLoop(left, right, mix.ceilingDb);
    std::vector<float> out(total * 2);
    for (size_t i = 0; i < total; ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    return out;
}
