/*
 * Parses a score text file line by line into a Score. Top-level directives set the form and the
 * effects, "instrument" lines build patches, and "pattern ... end" blocks are stored raw under
 * their name. Each "at" line expands named patterns into ScoreEvents right away, so a pattern and
 * the instruments its lines name must exist before the "at" that places it. The meter in force at
 * that line sets the beat positions. After the last line the reader requires every pattern to be
 * closed, a positive bar count, and every loop point on a bar start.
 */
#include "Score.h"

#include "Audio.h"
#include "NoteName.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>

namespace mirelock::synth {

namespace {

struct PatternLine {
    std::string instrument;
    std::vector<std::string> tokens;
    // The file:line of the pattern line, so errors raised at expansion point back to where it was
    // written.
    std::string where;
};

struct Pattern {
    // An explicit count overrides the content length either way, so extra notes overlap the next
    // placement and missing ones leave silence.
    int bars = 0; // 0: as long as its longest line
    std::vector<PatternLine> lines;
};

// Maps the text after a chord's root to semitone offsets above that root. The empty suffix is a
// plain major triad.
const std::map<std::string, std::vector<int>> &ChordShapes() {
    static const std::map<std::string, std::vector<int>> shapes = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"5", {0, 7, 12}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"mmaj7", {0, 3, 7, 11}},
        {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"m11", {0, 3, 7, 10, 14, 17}},
        {"7b9", {0, 4, 7, 10, 13}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"7sus4", {0, 5, 7, 10}},
        {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},
        {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},
        {"maj7#11", {0, 4, 7, 11, 18}},
    };
    return shapes;
}

int PitchClass(char letter) {
    // Semitones above C for each note letter, indexed by letter - 'a', so c is 0 and a is 9.
    static const int classes[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    return classes[letter - 'a'];
}

double ParseNumber(const std::string &text, const std::string &where) {
    char *end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod leaves end at the first unread character, so "4x" is rejected. Empty text is checked
    // apart because it would leave end on the terminator.
    if (text.empty() || *end != '\0') {
        throw std::runtime_error(where + ": not a number: '" + text + "'");
    }
    return value;
}

// "1", "0.5", "3/2" (beats).
double ParseDuration(const std::string &text, const std::string &where) {
    auto slash = text.find('/');
    if (slash == std::string::npos) {
        return ParseNumber(text, where);
    }
    // "3/2" parses each side separately and gives 1.5 beats.
    return ParseNumber(text.substr(0, slash), where) / ParseNumber(text.substr(slash + 1), where);
}

// A chord symbol such as Am9, F#m7b5, Ebmaj7, Gsus4, voiced with its root in the given octave.
std::vector<double> ParseChord(const std::string &text, int octave, const std::string &where) {
    // The root letter is lowercased to index the pitch table.
    int pc = PitchClass(static_cast<char>(text[0] - 'A' + 'a'));
    std::size_t i = 1;
    // A single # or b moves the root one semitone. The result may leave 0..11, for example Cb
    // gives -1, which still yields the right MIDI number below.
    if (i < text.size() && text[i] == '#') {
        ++pc, ++i;
    } else if (i < text.size() && text[i] == 'b') {
        --pc, ++i;
    }
    // The whole remainder must match a shape exactly: "F#m7b5" looks up "m7b5".
    auto it = ChordShapes().find(text.substr(i));
    if (it == ChordShapes().end()) {
        throw std::runtime_error(where + ": unknown chord '" + text + "'");
    }
    // With octave 3, Ebmaj7 has pc 3 and root 12*4+3 = 51, giving 51, 55, 58, 62.
    double root = 12.0 * (octave + 1) + pc;
    std::vector<double> notes;
    for (int interval : it->second) {
        notes.push_back(root + interval);
    }
    return notes;
}

std::vector<double> ParsePitches(const std::string &head, int chordOctave,
                                 const std::string &where) {
    // An upper-case first letter means a chord symbol. Otherwise the head is one or more note
    // names joined by '+'.
    if (head[0] >= 'A' && head[0] <= 'G') {
        return ParseChord(head, chordOctave, where);
    }
    std::vector<double> notes;
    std::size_t start = 0;
    while (start <= head.size()) {
        auto plus = head.find('+', start);
        std::string part =
            head.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        notes.push_back(ParseNoteName(part, where));
        if (plus == std::string::npos) {
            break;
        }
        start = plus + 1;
    }
    // Sorting makes "e4+c4" equal "c4+e4" when ExpandNotes compares pitches for a tie, and it
    // gives arpeggios ascending input.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Holds the state of one read: the score built so far and the patterns and instrument indices that
// later lines refer to by name.
class ScoreReader {
public:
    explicit ScoreReader(const std::string &path) : path(path) {}

    Score Read() {
        std::ifstream in(path);
        if (!in) {
            throw std::runtime_error("cannot open score " + path);
        }
        std::string line;
        int number = 0;
        // Points into the patterns map. References into a std::map stay valid as other entries are
        // inserted.
        Pattern *open = nullptr;
        while (std::getline(in, line)) {
            ++number;
            std::string where = path + ":" + std::to_string(number);
            auto tokens = Tokenize(line);
            if (tokens.empty()) {
                continue;
            }
            // Inside a pattern, every nonblank line is kept unparsed until "end". Its notes are
            // checked only when an "at" expands it.
            if (open) {
                if (tokens[0] == "end") {
                    open = nullptr;
                } else {
                    open->lines.push_back(
                        {tokens[0], std::vector<std::string>(tokens.begin() + 1, tokens.end()),
                         where});
                }
                continue;
            }
            const std::string &word = tokens[0];
            if (word == "pattern") {
                Need(tokens, 2, where);
                Params params(tokens, 2, where);
                Pattern &pattern = patterns[tokens[1]];
                pattern.bars = static_cast<int>(params.Number("bars", 0));
                params.CheckAllUsed();
                open = &pattern;
            } else if (word == "instrument") {
                Need(tokens, 2, where);
                if (instrumentIndex.count(tokens[1])) {
                    throw std::runtime_error(where + ": instrument '" + tokens[1] + "' twice");
                }
                // The index is taken before push_back, so it equals the patch's position in
                // instruments.
                instrumentIndex[tokens[1]] = static_cast<int>(score.instruments.size());
                score.instruments.push_back(Patch::FromParams(tokens[1], Params(tokens, 2, where)));
            } else if (word == "at") {
                Need(tokens, 3, where);
                Place(tokens, where);
            } else {
                Directive(tokens, where);
            }
        }
        if (open) {
            throw std::runtime_error(path + ": a pattern is missing its 'end'");
        }
        if (score.bars <= 0) {
            throw std::runtime_error(path + ": 'bars' is missing");
        }
        // Runs last, because loop points are checked against the final meter, tempo, anchors and
        // bar count.
        CheckLoopPoints();
        return score;
    }

private:
    static void Need(const std::vector<std::string> &tokens, std::size_t count,
                     const std::string &where) {
        // The count includes the keyword itself.
        if (tokens.size() < count) {
            throw std::runtime_error(where + ": '" + tokens[0] + "' needs more values");
        }
    }

    void Directive(const std::vector<std::string> &tokens, const std::string &where) {
        const std::string &word = tokens[0];
        if (word == "meter") {
            Need(tokens, 2, where);
            // Numbers cast to int are truncated, so "meter 3.5" gives 3.
            score.meter = static_cast<int>(ParseNumber(tokens[1], where));
        } else if (word == "tempo") {
            Need(tokens, 2, where);
            score.bpm = ParseNumber(tokens[1], where);
        } else if (word == "bars") {
            Need(tokens, 2, where);
            score.bars = static_cast<int>(ParseNumber(tokens[1], where));
        } else if (word == "anchor") {
            Need(tokens, 3, where);
            score.anchors.emplace_back(static_cast<int>(ParseNumber(tokens[1], where)),
                                       static_cast<std::int64_t>(ParseNumber(tokens[2], where)));
        } else if (word == "loop") {
            Need(tokens, 2, where);
            // Every value after the keyword becomes a loop point, so one line may list several.
            for (std::size_t i = 1; i < tokens.size(); ++i) {
                score.loopMs.push_back(static_cast<std::int64_t>(ParseNumber(tokens[i], where)));
            }
        } else if (word == "seed") {
            Need(tokens, 2, where);
            score.seed = static_cast<std::uint64_t>(ParseNumber(tokens[1], where));
        } else if (word == "master") {
            Params p(tokens, 1, where);
            score.loudness = p.Number("loudness", score.loudness);
            score.ceiling = p.Number("ceiling", score.ceiling);
            score.highpass = p.Number("highpass", score.highpass);
            p.CheckAllUsed();
        } else if (word == "reverb") {
            Params p(tokens, 1, where);
            ReverbSettings &r = score.reverb;
            r.room = p.Number("room", r.room);
            r.damp = p.Number("damp", r.damp);
            r.width = p.Number("width", r.width);
            r.size = p.Number("size", r.size);
            r.predelay = p.Number("predelay", r.predelay);
            r.lowcut = p.Number("lowcut", r.lowcut);
            score.reverbLevel = p.Number("level", score.reverbLevel);
            p.CheckAllUsed();
        } else if (word == "echo") {
            Params p(tokens, 1, where);
            EchoSettings &e = score.echo;
            // The echo time in beats is stored on the score, not in EchoSettings. The renderer
            // turns it into seconds once the tempo is known.
            score.echoBeats = p.Number("beats", score.echoBeats);
            e.seconds = p.Number("seconds", e.seconds);
            e.feedback = p.Number("feedback", e.feedback);
            e.tone = p.Number("tone", e.tone);
            score.echoLevel = p.Number("level", score.echoLevel);
            p.CheckAllUsed();
        } else {
            throw std::runtime_error(where + ": unknown directive '" + word + "'");
        }
    }

    // at BAR PATTERN [PATTERN*COUNT] ...: patterns one after another from that bar.
    void Place(const std::vector<std::string> &tokens, const std::string &where) {
        // Bars count from 1: "at 5" in 4/4 starts at beat 16.
        double beat = (ParseNumber(tokens[1], where) - 1.0) * score.meter;
        for (std::size_t i = 2; i < tokens.size(); ++i) {
            std::string name = tokens[i];
            int repeat = 1;
            // "verse*3" splits into the name "verse" and 3 repeats. Without a '*', the pattern
            // plays once.
            if (auto star = name.find('*'); star != std::string::npos) {
                repeat = static_cast<int>(ParseNumber(name.substr(star + 1), where));
                name = name.substr(0, star);
            }
            auto it = patterns.find(name);
            if (it == patterns.end()) {
                throw std::runtime_error(where + ": no pattern '" + name + "'");
            }
            for (int r = 0; r < repeat; ++r) {
                // Each copy starts where the previous one ended, and the next named pattern
                // continues from there.
                beat += Expand(it->second, beat);
            }
        }
    }

    // Adds the pattern's notes from the given beat; returns its length in beats.
    double Expand(const Pattern &pattern, double origin) {
        double longest = 0.0;
        for (const auto &line : pattern.lines) {
            auto it = instrumentIndex.find(line.instrument);
            if (it == instrumentIndex.end()) {
                throw std::runtime_error(line.where + ": no instrument '" + line.instrument + "'");
            }
            const Patch &patch = score.instruments[it->second];
            // The instrument decides the notation: drum patches read step grids and others read
            // pitches.
            double length = patch.IsDrum() ? ExpandGrid(line, it->second, origin)
                                           : ExpandNotes(line, it->second, patch, origin);
            longest = std::max(longest, length);
        }
        // Without an explicit bar count, the length rounds up to whole bars: a 5-beat line in 4/4
        // gives ceil(1.25) = 2 bars, 8 beats. The 1e-9 keeps exactly 8 beats from becoming 3 bars
        // through rounding error.
        double bars = pattern.bars > 0 ? pattern.bars : std::ceil(longest / score.meter - 1e-9);
        return bars * score.meter;
    }

    // Drum steps: each bar (between '|') is a row of x (hit), X (accent), o (ghost), 1-9
    // (levels) and . (rest), spread evenly over the bar; '%' repeats the previous bar.
    double ExpandGrid(const PatternLine &line, int instrument, double origin) {
        std::vector<std::string> bars;
        std::string current;
        // Only a nonempty row becomes a bar, so "||" or a leading '|' adds nothing.
        auto flush = [&] {
            if (!current.empty()) {
                bars.push_back(current);
                current.clear();
            }
        };
        for (const auto &token : line.tokens) {
            if (token == "|") {
                flush();
            } else if (token == "%") {
                flush();
                if (bars.empty()) {
                    throw std::runtime_error(line.where + ": '%' with no bar to repeat");
                }
                // The pending row is flushed first, so '%' copies the bar just written.
                bars.push_back(bars.back());
            } else {
                current += token;
            }
        }
        flush();
        for (std::size_t b = 0; b < bars.size(); ++b) {
            // Each character gets an equal share of the bar: "x.x." in 4/4 gives 1-beat steps, and
            // "x..x..x." gives half beats.
            double step = static_cast<double>(score.meter) / bars[b].size();
            for (std::size_t i = 0; i < bars[b].size(); ++i) {
                char c = bars[b][i];
                double velocity = 0.0;
                if (c == 'x') {
                    velocity = 0.8;
                } else if (c == 'X') {
                    velocity = 1.0;
                } else if (c == 'o') {
                    velocity = 0.45;
                } else if (c >= '1' && c <= '9') {
                    // '9' gives full strength 1.0, and '1' gives about 0.11.
                    velocity = (c - '0') / 9.0;
                } else if (c != '.' && c != '-') {
                    throw std::runtime_error(line.where + ": unknown step '" + std::string(1, c) +
                                             "'");
                }
                if (velocity > 0.0) {
                    // A drum hit lasts one step at a fixed pitch of 60.
                    score.events.push_back(
                        {instrument, origin + b * score.meter + i * step, step, 60.0, velocity});
                }
            }
        }
        // The length counts bars, not characters, so a row of any width fills exactly one bar.
        return static_cast<double>(bars.size() * score.meter);
    }

    // Notes: c4:1 (pitch:beats), a3+c4+e4:2 (several at once), Am9:4 (a chord symbol), r:1
    // (rest); a duration left out repeats the previous one; a trailing ~ ties into the next
    // token of the same pitches; v=0.7 sets the strength of the notes after it; '|' checks
    // that a bar line falls on a bar boundary.
    double ExpandNotes(const PatternLine &line, int instrument, const Patch &patch, double origin) {
        double beat = 0.0, velocity = 0.8, lastDuration = 1.0;
        std::vector<std::size_t> tied;
        std::vector<double> tiedPitches;
        for (const auto &token : line.tokens) {
            if (token == "|") {
                // The remainder may come out just under the meter (3.9999999), so both ends count
                // as a boundary.
                double offset = std::fmod(beat, static_cast<double>(score.meter));
                if (offset > 1e-6 && score.meter - offset > 1e-6) {
                    throw std::runtime_error(line.where + ": bar line at beat " +
                                             std::to_string(beat) + " is inside a bar");
                }
                continue;
            }
            if (token.rfind("v=", 0) == 0) {
                velocity = ParseNumber(token.substr(2), line.where);
                continue;
            }
            std::string head = token;
            std::string durationText;
            bool tie = false;
            // The tie is stripped before the colon split, so it is written after the duration, as
            // in "c4:2~".
            if (!head.empty() && head.back() == '~') {
                tie = true;
                head.pop_back();
            }
            if (auto colon = head.find(':'); colon != std::string::npos) {
                durationText = head.substr(colon + 1);
                head = head.substr(0, colon);
            }
            double duration =
                durationText.empty() ? lastDuration : ParseDuration(durationText, line.where);
            lastDuration = duration;
            if (head == "r" || head == "-") {
                // A rest breaks any pending tie.
                tied.clear();
                beat += duration;
                continue;
            }
            std::vector<double> pitches = ParsePitches(head, patch.chordOctave, line.where);
            // A tied continuation lengthens the events already written instead of adding new ones.
            // Arpeggiated chords never enter tied, so they cannot be continued this way.
            if (!tied.empty() && pitches == tiedPitches) {
                for (std::size_t index : tied) {
                    score.events[index].lengthBeats += duration;
                }
            } else {
                tied.clear();
                if (patch.arp != ArpMode::None && pitches.size() > 1) {
                    Arpeggiate(patch, instrument, pitches, origin + beat, duration, velocity);
                } else {
                    for (double pitch : pitches) {
                        tied.push_back(score.events.size());
                        score.events.push_back(
                            {instrument, origin + beat, duration, pitch, velocity});
                    }
                }
            }
            // The pitches are recorded even without '~' on this token, but tied is cleared below,
            // so they only match after a tie mark.
            tiedPitches = pitches;
            if (!tie) {
                tied.clear();
            }
            beat += duration;
        }
        return beat;
    }

    void Arpeggiate(const Patch &patch, int instrument, const std::vector<double> &chord,
                    double start, double duration, double velocity) {
        std::vector<double> order;
        // An arpOctaves below 1 counts as 1. The chord {57, 60, 64} over 2 octaves becomes 57, 60,
        // 64, 69, 72, 76.
        for (int octave = 0; octave < std::max(1, patch.arpOctaves); ++octave) {
            for (double pitch : chord) {
                order.push_back(pitch + 12.0 * octave);
            }
        }
        if (patch.arp == ArpMode::Down) {
            std::reverse(order.begin(), order.end());
        } else if (patch.arp == ArpMode::UpDown && order.size() > 2) {
            for (std::size_t i = order.size() - 2; i > 0; --i) {
                order.push_back(order[i]);
            }
        }
        // Only whole steps sound: 2 beats at a step of 0.25 give 8 notes, and any shorter
        // remainder is silent.
        int steps = static_cast<int>(std::floor(duration / patch.arpStep + 1e-9));
        for (int i = 0; i < steps; ++i) {
            // The first note of each bar group is leant on a little.
            double accent = (i % 4 == 0) ? 1.0 : 0.85;
            score.events.push_back({instrument, start + i * patch.arpStep, patch.arpStep,
                                    order[i % order.size()], velocity * accent});
        }
    }

    void CheckLoopPoints() const {
        TempoMap tempo = score.Tempo();
        // Each loop point becomes a sample position that must lie within a thousandth of a sample
        // of some bar start. Bar bars+1, the end of the piece, also counts.
        for (std::int64_t ms : score.loopMs) {
            double sample = static_cast<double>(MillisecondsToSample(ms));
            bool onBar = false;
            for (int bar = 1; bar <= score.bars + 1; ++bar) {
                onBar = onBar || std::fabs(tempo.BarStart(bar) - sample) < 1e-3;
            }
            if (!onBar) {
                throw std::runtime_error(path + ": the loop point " + std::to_string(ms) +
                                         " ms is not the start of a bar");
            }
        }
    }

    std::string path;
    Score score;
    std::map<std::string, Pattern> patterns;
    std::map<std::string, int> instrumentIndex;
};

} // namespace

// Each load uses a fresh reader, so patterns and instrument names never carry over between files.
Score Score::Load(const std::string &path) {
    return ScoreReader(path).Read();
}

} // namespace mirelock::synth
