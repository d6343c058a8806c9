/*
 * Links the six picture references of a layout with the decoded images the window holds.
 * pictureReference maps a slot to its fixed-width path field and its no-picture flag in
 * ChartParams, and picturePath and pictureUnset read through it. reload walks every slot when the
 * layout changes, while storeChosenPicture sets a single slot after checks and writes both image
 * and reference only when path and decoding both succeed. Pictures keeps each slot's image and
 * loaded flag in step.
 */
#include "app/Pictures.h"

#include "files/ProjectFileNames.h"
#include "model/Text.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QImageReader>

#include <utility>

namespace {

// Decoding stops at this many megabytes: a path from a project file may name
// anything.
constexpr int kPictureAllocationLimitMb = 256;

// The longest path the 250-byte field holds with its terminator.
constexpr qsizetype kMaxPathBytes = 249;

// The format name is handed to QImageReader, so a file is decoded as what its extension says
// rather than guessed from its bytes. nullptr stops loadPictureFile before the file is touched,
// and the lower-casing lets "logo.JPG" give "JPEG".
const char* formatOf(const QString& path)
{
    const QString extension = files::extensionOf(path).toLower();
    if (extension.contains(QLatin1String("jpg")) || extension == QLatin1String(".jpeg")
        || extension == QLatin1String(".jpe") || extension == QLatin1String(".jfif"))
        return "JPEG";
    if (extension.contains(QLatin1String("bmp")))
        return "BMP";
    return nullptr;
}

// True when the path survives the 8-bit code page unchanged and fits its field.
bool storablePath(const QString& path)
{
    // Bytes are counted after conversion, so 249 bytes pass and 250 are refused.
    const QByteArray bytes = model::toWin1252(path);
    if (bytes.size() > kMaxPathBytes)
        return false;
    // A character outside the code page changes on the round trip, so the path is refused rather
    // than stored altered.
    return model::fromWin1252(bytes.constData(), static_cast<std::size_t>(bytes.size())) == path;
}

} // namespace

PictureReference pictureReference(model::ChartParams& layout, PictureSlot slot)
{
    // Each width is the sizeof of its own array, so readField and writeField are bounded by that
    // field.
    switch (slot) {
    case PictureSlot::Logo: return {layout.LogoPath, sizeof layout.LogoPath, &layout.LogoNone};
    case PictureSlot::Schematic:
        return {layout.SchematicPicturePath, sizeof layout.SchematicPicturePath, &layout.SchematicPictureNone};
    case PictureSlot::ChartBackground:
        return {layout.ChartPicturePath, sizeof layout.ChartPicturePath, &layout.ChartPictureNone};
    case PictureSlot::Image1: return {layout.Image1Path, sizeof layout.Image1Path, &layout.Image1None};
    case PictureSlot::Image2: return {layout.Image2Path, sizeof layout.Image2Path, &layout.Image2None};
    case PictureSlot::Image3: return {layout.Image3Path, sizeof layout.Image3Path, &layout.Image3None};
    }
    // This is reached only for a value outside the enumeration. Without the assertion, the logo's
    // reference is returned so the pointers stay valid.
    Q_ASSERT(false);
    return {layout.LogoPath, sizeof layout.LogoPath, &layout.LogoNone};
}

QString picturePath(const model::ChartParams& layout, PictureSlot slot)
{
    // pictureReference takes a mutable layout, but here the reference is only read.
    const PictureReference ref = pictureReference(const_cast<model::ChartParams&>(layout), slot);
    return model::readField(ref.path, ref.pathWidth);
}

bool pictureUnset(const model::ChartParams& layout, PictureSlot slot)
{
    // Any nonzero flag counts as unset, not only 1.
    return *pictureReference(const_cast<model::ChartParams&>(layout), slot).none != 0;
}

std::optional<QImage> loadPictureFile(const QString& path)
{
    const char* format = formatOf(path);
    if (!format)
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return std::nullopt;
    // The allocation limit is a static setting shared by every QImageReader. It is set before each
    // read, so this read is bounded even if another caller has set a different limit.
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
    QImageReader reader(path, format);
    QImage image;
    // A read that reports success but yields a null image also counts as a failure.
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image;
}

QString pictureNotLoadedMessage(PictureSlot slot)
{
    switch (slot) {
    case PictureSlot::Logo: return QStringLiteral("Logo not loaded");
    case PictureSlot::Schematic: return QStringLiteral("Schematic not loaded");
    case PictureSlot::ChartBackground: return QStringLiteral("Chart graphic not loaded");
    case PictureSlot::Image1: return QStringLiteral("Chart image 1 not loaded");
    case PictureSlot::Image2: return QStringLiteral("Chart image 2 not loaded");
    case PictureSlot::Image3: return QStringLiteral("Chart image 3 not loaded");
    }
    // This is reached only for a value outside the enumeration, and gives an empty message.
    return {};
}

void Pictures::set(PictureSlot slot, QImage image)
{
    // set and discard always change the image and its flag together, so loaded() never reports an
    // empty image as drawable.
    m_images[index(slot)] = std::move(image);
    m_loaded[index(slot)] = true;
}

void Pictures::discard(PictureSlot slot)
{
    m_images[index(slot)] = QImage();
    m_loaded[index(slot)] = false;
}

void Pictures::releaseAll()
{
    for (int i = 0; i < PictureSlotCount; ++i)
        discard(static_cast<PictureSlot>(i));
}

std::vector<PictureSlot> Pictures::reload(const model::ChartParams& layout)
{
    std::vector<PictureSlot> failed;
    for (int i = 0; i < PictureSlotCount; ++i) {
        const auto slot = static_cast<PictureSlot>(i);
        // Older files leave the flag clear with no path: nothing is linked.
        if (pictureUnset(layout, slot) || picturePath(layout, slot).isEmpty()) {
            discard(slot);
            continue;
        }
        // A failed slot is emptied and reported, but its path and flag stay in the layout, so a
        // later reload tries the file again.
        if (std::optional<QImage> image = loadPictureFile(picturePath(layout, slot))) {
            set(slot, std::move(*image));
        } else {
            discard(slot);
            failed.push_back(slot);
        }
    }
    return failed;
}

PictureChoice choosePicture(platform::Services& services, Pictures& pictures, model::ChartParams& layout,
                            PictureSlot slot, PictureChooserKind kind)
{
    platform::FileDialogOptions options;
    // The two kinds differ only in the labels of the filter. Both list JPEG first.
    options.filter = kind == PictureChooserKind::ChartSetup
                         ? QStringLiteral("JPEG (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp")
                         : QStringLiteral("JPEGs (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp");
    const std::optional<platform::FileChoice> choice = services.fileDialogs.askOpen(options);
    // An empty path is handled as a cancel, so nothing is checked or told.
    if (!choice || choice->path.isEmpty())
        return PictureChoice::Cancelled;
    return storeChosenPicture(services, pictures, layout, slot, kind, choice->path);
}

PictureChoice storeChosenPicture(platform::Services& services, Pictures& pictures, model::ChartParams& layout,
                                 PictureSlot slot, PictureChooserKind kind, const QString& path)
{
    // The path is checked before the file is opened. A name that cannot be stored never replaces
    // the picture already loaded.
    if (!storablePath(path)) {
        services.messages.error(kind == PictureChooserKind::ChartSetup
                                    ? QStringLiteral("File path plus name too long")
                                    : QStringLiteral("File path and name too long"),
                                QStringLiteral("Error"));
        return PictureChoice::Refused;
    }
    // Decoding goes into a temporary, so a failure leaves both the slot and the layout untouched.
    std::optional<QImage> image = loadPictureFile(path);
    if (!image) {
        services.messages.message(pictureNotLoadedMessage(slot));
        return PictureChoice::Refused;
    }
    // These run only after both checks pass. storablePath already kept the path within pathWidth.
    pictures.set(slot, std::move(*image));
    const PictureReference ref = pictureReference(layout, slot);
    model::writeField(ref.path, ref.pathWidth, path);
    *ref.none = 0;
    return PictureChoice::Stored;
}
