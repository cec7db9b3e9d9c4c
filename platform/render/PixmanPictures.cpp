#include "platform/render/PixmanPictures.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/render/PixelMemory.h"
#include "platform/render/Texture.h"

namespace eng {

namespace {

std::size_t Mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// A cleared picture on PixelMemory (large ones on huge pages), freed with the picture.
pixman_image_t* NewPicture(pixman_format_code_t format, int width, int height) {
    if (width <= 0 || height <= 0 || width > PixelMemory::kMaxSide || height > PixelMemory::kMaxSide) return nullptr;
    const int stride = (width * PIXMAN_FORMAT_BPP(format) / 8 + 3) / 4 * 4;
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    void* memory = PixelMemory::Allocate(bytes);
    if (!memory) return nullptr;
    std::memset(memory, 0, bytes);
    pixman_image_t* image =
        pixman_image_create_bits(format, width, height, static_cast<std::uint32_t*>(memory), stride);
    if (!image) {
        PixelMemory::Free(memory);
        return nullptr;
    }
    pixman_image_set_destroy_function(
        image, [](pixman_image_t*, void* data) { PixelMemory::Free(data); }, memory);
    return image;
}

// The texture's straight RGBA pixels as premultiplied ARGB ones (the order pixman has
// its fastest paths for), each colour channel first multiplied by the tint.
pixman_image_t* Premultiplied(const Texture& texture, PixmanPictures::Tint tint) {
    const PixelImage& pixels = texture.pixels();
    if (pixels.empty()) return nullptr;
    // Known to be opaque, pixman copies it instead of blending it (a table background).
    pixman_image_t* image = NewPicture(texture.opaque() ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, pixels.width(), pixels.height());
    if (!image) return nullptr;
    auto* out = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(image));
    const int outStride = pixman_image_get_stride(image);
    const unsigned tr = tint.r, tg = tint.g, tb = tint.b;
    const int width = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const std::uint8_t* in = pixels.row(y);
        std::uint8_t* row = out + static_cast<std::ptrdiff_t>(y) * outStride;
        for (int x = 0; x < width; ++x, in += 4, row += 4) {
            const unsigned a = in[3];
            // c * tint * a / (255 * 255), rounded
            // In memory (little-endian) an ARGB pixel is blue, green, red, alpha.
            row[2] = static_cast<std::uint8_t>((in[0] * tr * a + 32512u) / 65025u);
            row[1] = static_cast<std::uint8_t>((in[1] * tg * a + 32512u) / 65025u);
            row[0] = static_cast<std::uint8_t>((in[2] * tb * a + 32512u) / 65025u);
            row[3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

// The texture's alpha alone.
pixman_image_t* AlphaOnly(const Texture& texture) {
    const PixelImage& pixels = texture.pixels();
    if (pixels.empty()) return nullptr;
    pixman_image_t* image = NewPicture(PIXMAN_a8, pixels.width(), pixels.height());
    if (!image) return nullptr;
    auto* out = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(image));
    const int outStride = pixman_image_get_stride(image);
    const int width = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const std::uint8_t* in = pixels.row(y);
        std::uint8_t* row = out + static_cast<std::ptrdiff_t>(y) * outStride;
        for (int x = 0; x < width; ++x) row[x] = in[4 * x + 3];
    }
    return image;
}

// `area` of `whole` as a view that scales it to width x height while drawing. Only the
// area's own texels are sampled, its edges padded, as the window's renderer scales a
// slice of a picture: a slice of a frame must not take in the texels of the slice beside it.
pixman_image_t* ScalingView(pixman_image_t* whole, PixmanPictures::Area area, int width, int height) {
    const pixman_format_code_t format = pixman_image_get_format(whole);
    const int bytesPerPixel = PIXMAN_FORMAT_BPP(format) / 8;
    const int stride = pixman_image_get_stride(whole);
    auto* first = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(whole)) +
                  static_cast<std::ptrdiff_t>(area.y) * stride + static_cast<std::ptrdiff_t>(area.x) * bytesPerPixel;
    pixman_image_t* view =
        pixman_image_create_bits(format, area.w, area.h, reinterpret_cast<std::uint32_t*>(first), stride);
    if (!view) return nullptr;
    // The view borrows the whole picture's pixels: it keeps the picture alive.
    pixman_image_ref(whole);
    pixman_image_set_destroy_function(
        view, [](pixman_image_t*, void* data) { pixman_image_unref(static_cast<pixman_image_t*>(data)); }, whole);
    pixman_f_transform scale;
    pixman_f_transform_init_identity(&scale);
    scale.m[0][0] = static_cast<double>(area.w) / width;
    scale.m[1][1] = static_cast<double>(area.h) / height;
    pixman_transform transform;
    pixman_transform_from_pixman_f_transform(&transform, &scale);
    pixman_image_set_transform(view, &transform);
    pixman_image_set_filter(view, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(view, PIXMAN_REPEAT_PAD);
    return view;
}

// `area` of `whole` scaled to width x height, as a picture of its own.
pixman_image_t* ScaledFrom(pixman_image_t* whole, PixmanPictures::Area area, int width, int height) {
    pixman_image_t* view = ScalingView(whole, area, width, height);
    pixman_image_t* image = view ? NewPicture(pixman_image_get_format(whole), width, height) : nullptr;
    if (!image) {
        if (view) pixman_image_unref(view);
        return nullptr;
    }
    pixman_image_composite32(PIXMAN_OP_SRC, view, nullptr, image, 0, 0, 0, 0, 0, 0, width, height);
    pixman_image_unref(view);
    return image;
}

std::size_t BytesOf(pixman_image_t* image) {
    return static_cast<std::size_t>(pixman_image_get_stride(image)) * static_cast<std::size_t>(pixman_image_get_height(image));
}

}  // namespace

std::size_t PixmanPictures::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::uint64_t>()(key.texture);
    for (std::size_t v : {static_cast<std::size_t>(key.version), static_cast<std::size_t>(key.tint.r),
                          static_cast<std::size_t>(key.tint.g), static_cast<std::size_t>(key.tint.b),
                          static_cast<std::size_t>(key.area.x), static_cast<std::size_t>(key.area.y),
                          static_cast<std::size_t>(key.area.w), static_cast<std::size_t>(key.area.h),
                          static_cast<std::size_t>(key.width), static_cast<std::size_t>(key.height),
                          static_cast<std::size_t>(key.kind), static_cast<std::size_t>(key.turn + 1)}) {
        h = Mix(h, v);
    }
    return h;
}

PixmanPictures::~PixmanPictures() {
    for (Entry& entry : order_) pixman_image_unref(entry.image);
}

pixman_image_t* PixmanPictures::Whole(const Texture& texture, Tint tint, Kind kind) {
    if (kind == Kind::Alpha) tint = {};
    const Key key{texture.id(), texture.version(), tint, {}, 0, 0, kind, -1};
    if (pixman_image_t* found = Find(key)) return found;
    return Keep(texture, key, kind == Kind::Alpha ? AlphaOnly(texture) : Premultiplied(texture, tint));
}

pixman_image_t* PixmanPictures::Turned(const Texture& texture, Tint tint, int turn, int width, int height, Kind kind) {
    if (width <= 0 || height <= 0 || turn < 0 || turn >= kTurnSteps) return nullptr;
    if (kind == Kind::Alpha) tint = {};
    const Key key{texture.id(), texture.version(), tint, {}, width, height, kind, turn};
    if (pixman_image_t* found = Find(key)) return found;
    pixman_image_t* whole = Whole(texture, tint, kind);
    if (!whole) return nullptr;
    const double angle = 2.0 * 3.14159265358979323846 * turn / kTurnSteps;
    const double c = std::cos(angle), s = std::sin(angle);
    const int side = TurnedSide(width, height, turn);
    const int sideH = TurnedSide(height, width, turn);
    // Always with alpha: the corners round the turned picture show what lies beneath.
    pixman_image_t* image =
        NewPicture(kind == Kind::Alpha ? PIXMAN_a8 : PIXMAN_a8r8g8b8, side, sideH);
    if (!image) return nullptr;
    // From a pixel of the copy to the texel: about the centres, turned back, then scaled.
    const double sx = static_cast<double>(texture.width()) / width, sy = static_cast<double>(texture.height()) / height;
    pixman_f_transform map;
    pixman_f_transform_init_identity(&map);
    map.m[0][0] = c * sx;
    map.m[0][1] = s * sx;
    map.m[1][0] = -s * sy;
    map.m[1][1] = c * sy;
    map.m[0][2] = texture.width() * 0.5 - (map.m[0][0] * side * 0.5 + map.m[0][1] * sideH * 0.5);
    map.m[1][2] = texture.height() * 0.5 - (map.m[1][0] * side * 0.5 + map.m[1][1] * sideH * 0.5);
    pixman_transform transform;
    pixman_transform_from_pixman_f_transform(&transform, &map);
    pixman_image_set_transform(whole, &transform);
    pixman_image_set_filter(whole, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(whole, PIXMAN_REPEAT_NONE);
    pixman_image_composite32(PIXMAN_OP_SRC, whole, nullptr, image, 0, 0, 0, 0, 0, 0, side, sideH);
    pixman_image_set_transform(whole, nullptr);
    pixman_image_set_filter(whole, PIXMAN_FILTER_NEAREST, nullptr, 0);
    return Keep(texture, key, image);
}

int PixmanPictures::TurnedSide(int along, int across, int turn) {
    const double angle = 2.0 * 3.14159265358979323846 * turn / kTurnSteps;
    // A hair under whole numbers first: cos and sin of a quarter turn are not exactly 0
    // and 1, and a side one pixel too long would put the copy half a pixel off centre.
    const double extent = std::fabs(along * std::cos(angle)) + std::fabs(across * std::sin(angle));
    return static_cast<int>(std::ceil(extent - 1e-9)) + 2;
}

PixmanPictures::ScaledPicture PixmanPictures::Scaled(const Texture& texture, Tint tint, Area area, int width,
                                                     int height, Kind kind) {
    if (kind == Kind::Alpha) tint = {};
    if (width <= 0 || height <= 0 || area.w <= 0 || area.h <= 0) return {};
    if (area.x < 0 || area.y < 0 || area.x + area.w > texture.width() || area.y + area.h > texture.height()) {
        return {};
    }
    const Key key{texture.id(), texture.version(), tint, area, width, height, kind, -1};
    if (pixman_image_t* found = Find(key)) return {found, false};
    pixman_image_t* whole = Whole(texture, tint, kind);
    if (!whole) return {};
    // Larger than a copy may be: the caller maps the whole picture instead, as for a copy
    // that could not be made.
    if (width > PixelMemory::kMaxSide || height > PixelMemory::kMaxSide) return {};
    if (askedOnce_.erase(key) == 0) {
        if (askedOnce_.size() >= kMaxAskedOnce) askedOnce_.clear();
        askedOnce_.insert(key);
        pixman_image_t* view = ScalingView(whole, area, width, height);
        return {view, view != nullptr};
    }
    return {Keep(texture, key, ScaledFrom(whole, area, width, height)), false};
}

PixmanPictures::AreaPattern PixmanPictures::PatternOf(const Texture& texture, Tint tint, Area area) {
    if (area.w <= 0 || area.h <= 0 || area.x < 0 || area.y < 0 || area.x + area.w > texture.width() ||
        area.y + area.h > texture.height()) {
        return {};
    }
    const Key key{texture.id(), texture.version(), tint, area, 0, 0, Kind::Colour, -1};
    if (const auto found = patterns_.find(key); found != patterns_.end()) return found->second;
    pixman_image_t* whole = Whole(texture, tint);
    if (!whole) return {};
    const auto* first = reinterpret_cast<const std::uint8_t*>(pixman_image_get_data(whole));
    const int stride = pixman_image_get_stride(whole);
    // An opaque picture's copy leaves its alpha byte unset: it counts as opaque.
    const std::uint32_t alpha = pixman_image_get_format(whole) == PIXMAN_x8r8g8b8 ? 0xff000000u : 0u;
    const auto texel = [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(first + static_cast<std::ptrdiff_t>(y) * stride)[x] | alpha;
    };
    bool rowsAlike = true, columnsAlike = true;  // each row one colour; each column one colour
    for (int y = area.y; y < area.y + area.h && (rowsAlike || columnsAlike); ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            const std::uint32_t here = texel(x, y);
            if (here != texel(area.x, y)) rowsAlike = false;
            if (here != texel(x, area.y)) columnsAlike = false;
        }
    }
    AreaPattern found;
    if (rowsAlike && columnsAlike) {
        found = {Pattern::OneColour, texel(area.x, area.y)};
    } else if (rowsAlike) {
        found.pattern = Pattern::RowsOfOneColour;
    } else if (columnsAlike) {
        found.pattern = Pattern::ColumnsOfOneColour;
    }
    if (patterns_.size() >= kMaxPatterns) patterns_.clear();
    patterns_[key] = found;
    return found;
}

pixman_image_t* PixmanPictures::RepeatedStrip(const Texture& texture, Tint tint, Area area, int width, int height,
                                              Pattern pattern) {
    if (pattern != Pattern::RowsOfOneColour && pattern != Pattern::ColumnsOfOneColour) return nullptr;
    if (width <= 0 || height <= 0 || width > PixelMemory::kMaxSide || height > PixelMemory::kMaxSide) return nullptr;
    pixman_image_t* whole = Whole(texture, tint);
    if (!whole) return nullptr;
    // Scaled the same way as the whole area, only one texel across (down): where every
    // texel of a row (column) is alike, the filter gives the same colours along it.
    const bool column = pattern == Pattern::RowsOfOneColour;
    pixman_image_t* strip = ScaledFrom(whole, area, column ? 1 : width, column ? height : 1);
    if (strip) pixman_image_set_repeat(strip, PIXMAN_REPEAT_NORMAL);
    return strip;
}

pixman_image_t* PixmanPictures::Find(const Key& key) {
    // A picture is asked for again and again within a frame: the last few answers are
    // kept by the key's hash, which spares the map and the reordering of the list.
    Recent& recent = recent_[KeyHash()(key) % kRecent];
    if (recent.image && recent.key == key) return recent.image;
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    order_.splice(order_.begin(), order_, found->second);  // now the most recently used
    recent = {key, found->second->image};
    return found->second->image;
}

std::size_t PixmanPictures::BudgetFor(int frameWidth, int frameHeight) {
    const std::size_t frame = static_cast<std::size_t>(std::max(0, frameWidth)) *
                              static_cast<std::size_t>(std::max(0, frameHeight)) * 4u;
    return std::max(kMinBytes, kFramesOfCopies * frame);
}

bool PixmanPictures::Stale(const Entry& entry) const {
    if (!entry.watched) return false;  // it ages out
    const std::shared_ptr<const Texture> source = entry.source.lock();
    return !source || source->version() != entry.key.version;
}

void PixmanPictures::ForgetStale() {
    keptSinceSweep_ = 0;
    for (auto it = order_.begin(); it != order_.end();) {
        const auto next = std::next(it);
        if (Stale(*it)) Erase(it);
        it = next;
    }
}

pixman_image_t* PixmanPictures::Keep(const Texture& texture, const Key& key, pixman_image_t* image) {
    if (!image) return nullptr;
    const std::size_t bytes = BytesOf(image);
    const auto full = [&] { return order_.size() >= kMaxEntries || bytes_ + bytes > maxBytes_; };
    // Copies that can never be drawn again go before any that might.
    if (++keptSinceSweep_ >= kSweepEvery || full()) ForgetStale();
    // Room first, so the newest copy is never the one pushed out.
    while (!order_.empty() && full()) Erase(std::prev(order_.end()));
    std::weak_ptr<const Texture> source = texture.weak_from_this();
    const bool watched = !source.expired();
    order_.push_front({key, image, bytes, std::move(source), watched});
    entries_[key] = order_.begin();
    bytes_ += bytes;
    return image;
}

void PixmanPictures::Erase(Order::iterator entry) {
    for (Recent& recent : recent_) {
        if (recent.image == entry->image) recent.image = nullptr;
    }
    pixman_image_unref(entry->image);
    bytes_ -= entry->bytes;
    entries_.erase(entry->key);
    order_.erase(entry);
}

}  // namespace eng
