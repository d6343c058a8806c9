#pragma once

#include "model/ChartParams.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
struct Services;
}

// The six pictures a layout can name, in the order they are reloaded.
enum class PictureSlot { Logo, Schematic, ChartBackground, Image1, Image2, Image3 };
inline constexpr int PictureSlotCount = 6;

// A layout's reference to one picture: its path field (8-bit, NUL-terminated)
// and its no-picture flag (1 = nothing linked).
struct PictureReference {
    char* path;
    std::size_t pathWidth;
    std::uint8_t* none;
};
PictureReference pictureReference(model::ChartParams& layout, PictureSlot slot);
QString picturePath(const model::ChartParams& layout, PictureSlot slot);
bool pictureUnset(const model::ChartParams& layout, PictureSlot slot);

// Decodes a picture file by its extension: one containing "jpg", or .jpeg,
// .jpe or .jfif, as JPEG; one containing "bmp" as a Windows bitmap. Any other
// extension, a missing file or one that does not decode gives nullopt. Paths
// come from project files, so only regular files are read and decoding stops
// at a size limit.
std::optional<QImage> loadPictureFile(const QString& path);

// The message a layout switch shows when a slot's picture does not load.
QString pictureNotLoadedMessage(PictureSlot slot);

// The pictures of the working layout as the main window holds them. A picture
// is drawn only when its loaded flag is set.
class Pictures {
public:
    const QImage& picture(PictureSlot slot) const { return m_images[index(slot)]; }
    bool loaded(PictureSlot slot) const { return m_loaded[index(slot)]; }

    // Puts a decoded picture in a slot and marks it loaded.
    void set(PictureSlot slot, QImage image);
    // Empties a slot (loaded flag 0).
    void discard(PictureSlot slot);
    void releaseAll();

    // Loads every slot from the layout's references, in slot order. An unset
    // reference (or an empty path) empties its slot rather than keeping the previous layout's
    // picture. Returns the slots whose file did not load (emptied, flag 0);
    // the layout keeps its references either way.
    std::vector<PictureSlot> reload(const model::ChartParams& layout);

private:
    static std::size_t index(PictureSlot slot) { return static_cast<std::size_t>(slot); }
    std::array<QImage, PictureSlotCount> m_images;
    std::array<bool, PictureSlotCount> m_loaded{};
};

// Which dialog a chooser belongs to: the two differ only in their texts.
enum class PictureChooserKind { ChartSetup, Headers };

// What a chooser did.
enum class PictureChoice {
    Cancelled,  // the user cancelled: nothing changed
    Refused,    // the path cannot be stored or the file did not load: nothing changed, the user was told
    Stored,     // picture, loaded flag, path and unset flag 0 set together
};

// The picture chooser of the set-up dialogs: the open-picture dialog (JPEG
// first, bitmap second), then the path checked against its 250-byte field
// (at most 249 bytes, every character in the 8-bit code page), then the file
// decoded into a temporary; only when both succeed are the picture, its
// loaded flag, the layout's path and its unset flag set together.
PictureChoice choosePicture(platform::Services& services, Pictures& pictures, model::ChartParams& layout,
                            PictureSlot slot, PictureChooserKind kind);

// The same steps for a name already chosen (the dialog's part left out).
PictureChoice storeChosenPicture(platform::Services& services, Pictures& pictures, model::ChartParams& layout,
                                 PictureSlot slot, PictureChooserKind kind, const QString& path);
