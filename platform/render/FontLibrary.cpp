/*
 * Works out which font face can draw a string and hands out that face opened at a pixel size.
 * ChooseFace, Open and Describe first run Discover, which builds faces_ once and again after
 * SetPreferredFont. ChooseFace walks the faces in the order FaceOrder gives, opens a small probe
 * of each installed one and counts the characters it has. The index it returns is a position in
 * faces_, which Open joins with size and boldness as the key into open_. Rebuilding the list can
 * shift those indices, so one chosen before version_ moved should be chosen again.
 */
#include "platform/render/FontLibrary.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/render/Utf8.h"

namespace eng {
namespace {

// Where the Debian packages put their files.
const char* const kDejaVuRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kNotoCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* const kNotoCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
// Faces within the Noto CJK collection files.
constexpr int kNotoJapanese = 0;
constexpr int kNotoSimplifiedChinese = 2;

constexpr const char* kSetting = "name a font file with KLONDIKE_FONT or --font";
// Not a hard cap: at this count Open drops the fonts nobody else holds, and the map still grows
// past it when all are held.
constexpr std::size_t kOpenFontsKept = 64;
// A probe is only asked which glyphs it has and never draws, so its size does not affect the
// picture.
constexpr int kProbeSize = 16;


bool IsFile(const std::filesystem::path& path) {
    // The error_code overload makes an unreadable path count as no file instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

FontPtr OpenFile(const std::filesystem::path& file, int index, int pixelSize, bool emboldened, std::string& error) {
    FontRasterizer* rasterizer = FontRasterizer::Installed();
    if (!rasterizer) {
        error = "no font rasterizer is installed";
        return nullptr;
    }
    return rasterizer->Open(file, index, pixelSize, emboldened, error);
}

// These characters need no glyph, so they are left out of the counts and cannot push a string on
// to another face.
bool IsLayoutSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == 0x3000; }

bool HasWide(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (utf8::IsWide(utf8::Next(text, pos))) return true;
    }
    return false;
}

bool HasKana(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (utf8::IsKana(utf8::Next(text, pos))) return true;
    }
    return false;
}

std::string Shorten(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    // Counts code points rather than bytes, so the cut never falls inside a multi-byte character.
    for (int count = 0; pos < text.size() && count < 24; ++count) utf8::Append(out, utf8::Next(text, pos));
    if (pos < text.size()) out += "...";
    return out;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

void FontLibrary::SetPreferredFont(std::filesystem::path file) {
    preferred_ = std::move(file);
    // Only the flag is cleared here: the old faces and open fonts stay until the next Discover.
    discovered_ = false;
    ++version_;
}

void FontLibrary::SetLocale(std::string_view locale) {
    if (locale_ == locale) return;
    locale_ = std::string(locale);
    // No rediscovery is needed, since the locale affects only the order in which FaceOrder lists
    // the faces.
    ++version_;
}

void FontLibrary::AddFace(std::string label, std::filesystem::path regular, std::filesystem::path bold, int index,
                          std::string provider) {
    Face face;
    face.label = std::move(label);
    face.regular = std::move(regular);
    // An empty bold path is what tells Open to thicken the regular file instead.
    face.bold = IsFile(bold) ? std::move(bold) : std::filesystem::path();
    face.index = index;
    face.provider = std::move(provider);
    // Tests the member because the parameter has already been moved from.
    face.installed = IsFile(face.regular);
    faces_.push_back(std::move(face));
}

void FontLibrary::Discover() {
    if (discovered_) return;
    discovered_ = true;
    faces_.clear();
    // The keys hold indices into faces_, so both must be emptied together. Fonts still held by
    // callers live on through their shared pointers.
    open_.clear();
    std::filesystem::path preferred = preferred_;
    std::string source = "--font";
    if (preferred.empty()) {
        // A variable that is set but empty counts as unset.
        if (const char* env = std::getenv("KLONDIKE_FONT"); env && *env) preferred = env;
        source = "KLONDIKE_FONT";
    }
    if (!preferred.empty()) {
        AddFace("preferred font " + preferred.string(), preferred, {}, 0, "");
        // Probed at once, unlike the other faces, because only here is it known which setting
        // named the file. A face that fails stays in the list, marked not installed, and is passed
        // over.
        if (!Probe(faces_.back())) {
            Log::Error("The font file \"" + preferred.string() + "\" named by " + source +
                       " cannot be opened; the installed fonts are used instead");
        }
    }
    AddFace("DejaVu Sans", kDejaVuRegular, kDejaVuBold, 0,
            "install the Debian package fonts-dejavu-core (DejaVu Sans, for Latin, Greek and Cyrillic)");
    AddFace("Noto Sans CJK SC", kNotoCjkRegular, kNotoCjkBold, kNotoSimplifiedChinese,
            "install the Debian package fonts-noto-cjk (Noto Sans CJK, for Chinese and Japanese)");
    // The same two files as the entry above with another index, so each regional face has its own
    // probe and coverage.
    AddFace("Noto Sans CJK JP", kNotoCjkRegular, kNotoCjkBold, kNotoJapanese,
            "install the Debian package fonts-noto-cjk (Noto Sans CJK, for Chinese and Japanese)");
}

// Opens the face's probe on first use; a file that is there but does not open counts
// as not installed from then on.
bool FontLibrary::Probe(Face& face) {
    if (!face.probed) {
        // Set before the attempt, so a failed open is neither repeated nor logged again until
        // Discover rebuilds the list. A missing rasterizer fails the same way, so one must be
        // installed before the first probe.
        face.probed = true;
        std::string error;
        if (face.installed) face.probe = OpenFile(face.regular, face.index, kProbeSize, false, error);
        if (!face.probe && face.installed) {
            face.installed = false;
            if (face.provider.empty()) return false;  // the preferred font: its caller says so
            Log::Error("The font \"" + face.regular.string() + "\" could not be opened: " + error);
        }
    }
    return face.probe != nullptr;
}

bool FontLibrary::Covers(Face& face, char32_t cp) {
    if (IsLayoutSpace(cp)) return true;
    // HasGlyph is asked once per character and face, and the answer is kept. The face must have
    // been probed by then, or the stored answer is false and stays so.
    auto [it, inserted] = face.coverage.try_emplace(cp, false);
    if (inserted) it->second = face.probe && face.probe->HasGlyph(cp);
    return it->second;
}

// How many of the visible characters of `text` the face has.
int FontLibrary::CoverageOf(Face& face, std::string_view text) {
    int covered = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = utf8::Next(text, pos);
        if (!IsLayoutSpace(cp) && Covers(face, cp)) ++covered;
    }
    return covered;
}

std::vector<int> FontLibrary::FaceOrder(std::string_view text) const {
    std::vector<int> order;
    // Kana decide for Japanese whatever the locale is. Text with Han characters alone follows the
    // locale, where "ja" and "ja-JP" both match.
    const bool japanese = locale_.rfind("ja", 0) == 0 || HasKana(text);
    for (int i = 0; i < static_cast<int>(faces_.size()); ++i) {
        if (faces_[i].label.rfind("preferred", 0) == 0) order.push_back(i);
    }
    for (int i = 0; i < static_cast<int>(faces_.size()); ++i) {
        if (faces_[i].label == "DejaVu Sans") order.push_back(i);
    }
    const char* first = japanese ? "Noto Sans CJK JP" : "Noto Sans CJK SC";
    const char* second = japanese ? "Noto Sans CJK SC" : "Noto Sans CJK JP";
    for (const char* label : {first, second}) {
        for (int i = 0; i < static_cast<int>(faces_.size()); ++i) {
            if (faces_[i].label == label) order.push_back(i);
        }
    }
    return order;
}

void FontLibrary::ReportMissing(const Face& face, std::string_view text) {
    // Keyed by label and not cleared by Discover, so later strings lacking the same face stay
    // silent.
    if (!reported_.insert(face.label).second) return;
    Log::Error("No installed font draws the text \"" + Shorten(text) + "\": " + face.provider + ", or " + kSetting +
               "; such text is not drawn");
}

std::optional<int> FontLibrary::ChooseFace(std::string_view text) {
    Discover();
    const std::vector<int> order = FaceOrder(text);
    int total = 0;
    // Text made only of spaces gives 0, so the first face that opens is accepted.
    for (std::size_t pos = 0; pos < text.size();) total += IsLayoutSpace(utf8::Next(text, pos)) ? 0 : 1;
    int best = -1;
    int bestCoverage = -1;
    for (int id : order) {
        Face& face = faces_[id];
        if (!face.installed || !Probe(face)) continue;
        const int covered = CoverageOf(face, text);
        if (covered >= total) return id;
        // The strict comparison keeps the earlier face on a tie, and starting from -1 lets a face
        // with no matching glyph still become the fallback.
        if (covered > bestCoverage) {
            best = id;
            bestCoverage = covered;
        }
    }
    // Nothing draws all of it. Name the missing face the text needs, if one is missing.
    for (int id : order) {
        const Face& face = faces_[id];
        if (face.installed || face.provider.empty()) continue;
        const bool cjk = face.label.rfind("Noto", 0) == 0;
        // Blames the first missing face that suits the script: with 5 of 7 characters covered and
        // the other two wide, a missing Noto face is reported and nothing is returned. If no face
        // opened at all, the first missing one with a provider is named whatever the script.
        if (cjk == HasWide(text) || best < 0) {
            ReportMissing(face, text);
            return std::nullopt;
        }
    }
    if (best < 0) return std::nullopt;
    return best;  // every face is here; the odd character shows as the font's box
}

FontPtr FontLibrary::Open(int face, int pixelSize, bool bold) {
    Discover();
    if (face < 0 || face >= static_cast<int>(faces_.size()) || pixelSize <= 0) return nullptr;
    const auto key = std::make_tuple(face, pixelSize, bold);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    if (open_.size() >= kOpenFontsKept) {
        // Forget sizes nobody holds (best-fit searches try many).
        for (auto it = open_.begin(); it != open_.end();) it = it->second.use_count() == 1 ? open_.erase(it) : ++it;
    }
    const Face& f = faces_[face];
    // Thickening applies only without a bold file, so a real bold face is never emboldened twice.
    const bool realBold = bold && !f.bold.empty();
    std::string error;
    FontPtr font = OpenFile(realBold ? f.bold : f.regular, f.index, pixelSize, bold && !realBold, error);
    if (!font) {
        Log::Error("The font \"" + f.regular.string() + "\" could not be opened: " + error);
        // The failure is not stored, so the next call with this key tries the file again.
        return nullptr;
    }
    open_.emplace(key, font);
    return font;
}

bool FontLibrary::IsFaceOpen(std::string_view label) const {
    for (const auto& [key, font] : open_) {
        // Safe to index without a range check, as open_ is emptied whenever faces_ is.
        if (faces_[static_cast<std::size_t>(std::get<0>(key))].label == label) return true;
    }
    for (const Face& face : faces_) {
        if (face.label == label && face.probe) return true;
    }
    return false;
}

std::vector<std::string> FontLibrary::Describe() {
    Discover();
    std::vector<std::string> lines;
    for (const Face& face : faces_) {
        // A face not probed yet is listed because its file exists, which does not prove that it
        // opens.
        lines.push_back(face.label + ": " + (face.installed ? face.regular.string() : "not installed"));
    }
    return lines;
}

}  // namespace eng
