#pragma once
// The pictures a PixmanRenderContext draws from: premultiplied copies of textures
// (pixman blends premultiplied pixels; textures keep straight alpha), tinted
// when a colour other than white is drawn, and copies already scaled to the size they
// are drawn at, so that a card glides across the table as a plain blended copy.
//
// A white picture (text, particles: every visible pixel white, the colour given when
// drawing) is also kept as its alpha alone, so that it can be drawn in any colour as
// that colour through the alpha, with no tinted copy per colour: a particle whose
// colour fades every frame would otherwise make a copy every frame.
//
// Small pictures drawn turned (confetti) are drawn from copies turned to the nearest of
// kTurnSteps angles at their drawn size, kept like scaled copies: many particles share
// an angle and a size, and an upright copy costs a fraction of a turned, filtered one.
//
// A picture at a given size (and turn) is always drawn from its copy, made when first
// asked for, never once exactly and later from the copy: the two differ by a little,
// and a frame that keeps what it drew last time and draws again only what changed
// would show the seam between them. Everything is kept by the texture's id and version, never by
// its address, so a texture that died cannot be mistaken for a new one. Copies of a
// texture that died or whose pixels changed can never be drawn again: they are let go
// every few new copies and before anything else when the budget is reached. Past that,
// least recently used copies go first once a count or a byte budget is passed; the
// budget follows the frame's size (a few frames' worth), so a small window keeps a small
// store. Main thread only.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>

union pixman_image;
typedef union pixman_image pixman_image_t;

namespace eng {

class Texture;

class PixmanPictures {
public:
    static constexpr std::size_t kMaxEntries = 1024;
    // The byte budget: kFramesOfCopies frames of the target's size, at least kMinBytes.
    // A table's pictures at the window's size (background, cards, labels) take about two
    // frames' worth; the rest of the budget keeps the screens last shown.
    static constexpr std::size_t kMinBytes = 8u * 1024u * 1024u;
    static constexpr std::size_t kFramesOfCopies = 4;
    static std::size_t BudgetFor(int frameWidth, int frameHeight);
    // Copies made between two sweeps for copies of dead or changed textures.
    static constexpr std::size_t kSweepEvery = 32;

    struct Tint {
        std::uint8_t r = 255, g = 255, b = 255;
        bool operator==(const Tint&) const = default;
        bool white() const { return r == 255 && g == 255 && b == 255; }
    };
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;  // texels
        bool operator==(const Area&) const = default;
    };

    explicit PixmanPictures(std::size_t maxBytes = kMinBytes) : maxBytes_(maxBytes) {}
    ~PixmanPictures();
    PixmanPictures(const PixmanPictures&) = delete;
    PixmanPictures& operator=(const PixmanPictures&) = delete;

    // What a copy holds: the premultiplied colours, or only the alpha (white pictures).
    enum class Kind : std::uint8_t { Colour, Alpha };

    // The whole texture, premultiplied and tinted (or its alpha); null when it has no pixels.
    pixman_image_t* Whole(const Texture& texture, Tint tint, Kind kind = Kind::Colour);
    // `area` of the texture scaled to width x height (bilinear), premultiplied and
    // tinted (or its alpha); null image when it cannot be made. The first time a size is
    // asked for, the picture is a view that scales while drawing (`view`: the caller
    // unrefs it), not a copy: a panel growing into place asks for a new size every frame
    // and would leave a copy of each behind. A size asked for again gets its copy, which
    // draws the same pixels as the view.
    struct ScaledPicture {
        pixman_image_t* image = nullptr;
        bool view = false;
    };
    ScaledPicture Scaled(const Texture& texture, Tint tint, Area area, int width, int height,
                         Kind kind = Kind::Colour);
    // The whole texture turned clockwise by `turn` steps of a full turn / kTurnSteps and
    // scaled to width x height before turning (bilinear), on a picture just large enough
    // to hold it with the turned picture's centre at its centre; null when it cannot be made.
    static constexpr int kTurnSteps = 64;
    pixman_image_t* Turned(const Texture& texture, Tint tint, int turn, int width, int height,
                           Kind kind = Kind::Colour);
    // The width of a Turned copy (along: the picture's width, across: its height; swap
    // them for the copy's height).
    static int TurnedSide(int along, int across, int turn);

    // How the premultiplied, tinted texels of `area` repeat. A slice stretched over a
    // panel's middle is often one colour, or a gradient that each row (or column) holds
    // in one colour: drawn as a flat fill, or as one scaled column (row) repeated across,
    // it gives the same pixels as the scaled slice for a fraction of the work.
    enum class Pattern : std::uint8_t { Mixed, OneColour, RowsOfOneColour, ColumnsOfOneColour };
    struct AreaPattern {
        Pattern pattern = Pattern::Mixed;
        std::uint32_t texel = 0;  // ARGB, the colour of all of it (OneColour)
    };
    AreaPattern PatternOf(const Texture& texture, Tint tint, Area area);
    // `area` scaled to width x height where the area's rows (RowsOfOneColour) or columns
    // (ColumnsOfOneColour) are each one colour: a 1 x height column (a width x 1 row) of
    // it, set to repeat, for the caller to unref; null when it cannot be made.
    pixman_image_t* RepeatedStrip(const Texture& texture, Tint tint, Area area, int width, int height, Pattern pattern);

    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    std::size_t maxBytes() const { return maxBytes_; }
    // Lets go of every copy of a texture that died or whose pixels changed since.
    void ForgetStale();

private:
    struct Key {
        std::uint64_t texture;
        unsigned version;
        Tint tint;
        Area area;
        int width, height;  // 0, 0: the whole texture unscaled
        Kind kind;
        int turn;  // -1: upright
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        pixman_image_t* image;
        std::size_t bytes;
        // The texture copied; empty for one not owned through a TexturePtr, whose
        // copies only age out.
        std::weak_ptr<const Texture> source;
        bool watched = false;
    };
    using Order = std::list<Entry>;  // most recently used first

    pixman_image_t* Find(const Key& key);
    pixman_image_t* Keep(const Texture& texture, const Key& key, pixman_image_t* image);
    bool Stale(const Entry& entry) const;
    void Erase(Order::iterator entry);

    struct Recent {
        Key key;
        pixman_image_t* image = nullptr;
    };
    static constexpr std::size_t kRecent = 256;
    Recent recent_[kRecent];
    Order order_;
    std::unordered_map<Key, Order::iterator, KeyHash> entries_;
    std::size_t bytes_ = 0;
    std::size_t maxBytes_;
    std::size_t keptSinceSweep_ = 0;
    // Scaled sizes asked for once and drawn from a view; forgotten all at once when full.
    static constexpr std::size_t kMaxAskedOnce = 4096;
    std::unordered_set<Key, KeyHash> askedOnce_;
    // What PatternOf found, by texture, tint and area; forgotten all at once when full.
    static constexpr std::size_t kMaxPatterns = 4096;
    std::unordered_map<Key, AreaPattern, KeyHash> patterns_;
};

}  // namespace eng
