/*
 * Checks picture loading and the picture chooser against real files written into a temporary
 * folder. The PictureFiles fixture writes 4 x 3 pictures, garbage files and names of an exact byte
 * length, while the scripted services answer the file dialog and message boxes and fail the test
 * on any call not scripted. Parameterised cases drive loadPictureFile by extension and content,
 * and choosePicture through the chooser's rules, checking that a slot's picture and its layout
 * reference change together or not at all. Other tests cover reload over a whole layout, a
 * cancelled dialog and the headers chooser's own message.
 */
#include "app/Pictures.h"

#include "model/Text.h"
#include "tests/fakes/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The folder named dir.jpg lets the NoExtension case put a file without an extension under
        // a path that contains .jpg; that case expects no load.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("dir.jpg")));
        // Any dialog or message box the test did not script becomes a test failure carrying its
        // description.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // A 4 x 3 picture written in the given format under the given name.
    QString write(const QString& name, const char* format)
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
        // void.
        EXPECT_TRUE(image.save(path(name), format));
        return path(name);
    }
    QString writeGarbage(const QString& name)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        return path(name);
    }
    // A name whose full path is exactly `bytes` long, ending in .bmp.
    QString nameOfLength(int bytes) const
    {
        // The + 1 counts the separator filePath puts between folder and name. For a 20-byte folder
        // and 249 bytes: 249 - 21 - 4 gives 224 'p's, plus .bmp makes 228, and 21 + 228 = 249.
        const int prefix = static_cast<int>(dir.path().toUtf8().size()) + 1;
        return QString(bytes - prefix - 4, QLatin1Char('p')) + QStringLiteral(".bmp");
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const platform::MessageBoxCall& call : scripted.messages.shown())
            texts << call.text;
        return texts;
    }

    QTemporaryDir dir;
    platform::ScriptedServices scripted;
    Pictures pictures;
    model::ChartParams layout{};
};

struct LoadCase {
    const char* name;
    const char* file;      // created under this name
    const char* format;    // "JPEG", "BMP", "" garbage, nullptr not created
    bool loads;
};

class LoadByExtension : public PictureFiles, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadByExtension, DecodesOnlyJpegAndBitmapFiles)
{
    const LoadCase& c = GetParam();
    const QString name = QString::fromLatin1(c.file);
    QString file = path(name);
    // A non-empty format writes a real picture, an empty one writes garbage, and nullptr writes
    // nothing, so the path names no file.
    if (c.format && *c.format)
        file = write(name, c.format);
    else if (c.format)
        file = writeGarbage(name);
    const std::optional<QImage> image = loadPictureFile(file);
    EXPECT_EQ(image.has_value(), c.loads);
    if (image) {
        // The size shows the image decoded is the 4 x 3 one written, not just any image.
        EXPECT_EQ(image->size(), QSize(4, 3));
    }
}

// The generator names each instance after its LoadCase name.
INSTANTIATE_TEST_SUITE_P(Pictures, LoadByExtension, ::testing::Values(
    LoadCase{"UpperCaseJpg", "a.JPG", "JPEG", true},
    LoadCase{"JpgInsideExtension", "a.xjpgx", "JPEG", true},
    LoadCase{"Jpeg", "a.jpeg", "JPEG", true},
    LoadCase{"Jpe", "a.jpe", "JPEG", true},
    LoadCase{"Jfif", "a.jfif", "JPEG", true},
    LoadCase{"Bitmap", "a.bmp", "BMP", true},
    LoadCase{"PngIsRefused", "a.png", "PNG", false},
    LoadCase{"NoExtension", "dir.jpg/a", "BMP", false},
    LoadCase{"BitmapNamedJpg", "b.jpg", "BMP", false},
    LoadCase{"Undecodable", "c.jpg", "", false},
    LoadCase{"Missing", "d.bmp", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureFiles, ReloadEmptiesUnsetAndFailedSlotsInOrder)
{
    // Loaded pictures from an earlier layout must not survive the switch.
    for (int i = 0; i < PictureSlotCount; ++i)
        pictures.set(static_cast<PictureSlot>(i), QImage(1, 1, QImage::Format_RGB32));
    layout.LogoNone = 1;
    layout.SchematicPictureNone = 0;
    model::writeField(layout.SchematicPicturePath, write(QStringLiteral("s.bmp"), "BMP"));
    layout.ChartPictureNone = 0;
    model::writeField(layout.ChartPicturePath, path(QStringLiteral("gone.jpg")));
    layout.Image1None = 0;
    model::writeField(layout.Image1Path, write(QStringLiteral("i1.png"), "PNG"));
    layout.Image2None = 0;
    model::writeField(layout.Image2Path, write(QStringLiteral("i2.jpg"), "JPEG"));
    // Image3 points at a valid JPEG but has its None flag set, so reload must leave it empty and
    // not report it.
    layout.Image3None = 1;
    model::writeField(layout.Image3Path, write(QStringLiteral("i3.jpg"), "JPEG"));

    // Every slot was filled above, so a slot that ends empty proves reload cleared it.
    const std::vector<PictureSlot> failed = pictures.reload(layout);

    // Only slots that asked for a file and failed are listed: the missing gone.jpg and the PNG.
    // Slots with None set end empty but are not failures.
    EXPECT_EQ(failed, (std::vector<PictureSlot>{PictureSlot::ChartBackground, PictureSlot::Image1}));
    const bool expected[] = {false, true, false, false, true, false};
    for (int i = 0; i < PictureSlotCount; ++i) {
        const auto slot = static_cast<PictureSlot>(i);
        EXPECT_EQ(pictures.loaded(slot), expected[i]) << i;
        // A failed or unset slot is emptied, not left with the 1 x 1 picture set before the
        // reload.
        EXPECT_EQ(pictures.picture(slot).isNull(), !expected[i]) << i;
    }
    // The references stay as they were.
    EXPECT_EQ(model::readField(layout.ChartPicturePath), path(QStringLiteral("gone.jpg")));
    EXPECT_EQ(layout.ChartPictureNone, 0);
}

struct ChooseCase {
    const char* name;
    int pathBytes;          // 0: use `file`
    const char* file;
    const char* format;     // as in LoadCase
    const char* message;    // nullptr: stored
};

class ChooserRule : public PictureFiles, public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(ChooserRule, StoresPictureAndReferenceTogetherOrNothing)
{
    const ChooseCase& c = GetParam();
    // Names built by length are plain ASCII; the others go through fromUtf8 so any multi-byte
    // sequences become the characters they encode.
    const QString name = c.pathBytes ? nameOfLength(c.pathBytes) : QString::fromUtf8(c.file);
    QString file = path(name);
    if (c.format && *c.format)
        file = write(name, c.format);
    else if (c.format)
        file = writeGarbage(name);
    const QString before = QStringLiteral("/old/logo.jpg");
    const QImage oldPicture(2, 2, QImage::Format_RGB32);
    // The old picture, reference and set None flag give a refused choice something to leave alone
    // and a stored one something to overwrite.
    pictures.set(PictureSlot::Image2, oldPicture);
    model::writeField(layout.Image2Path, before);
    layout.Image2None = 1;

    scripted.fileDialogs.expectPath(file);
    // Only a refused choice shows a box; without this answer it would hit the unexpected-call
    // failure.
    if (c.message)
        scripted.messages.expect(platform::Answer::Ok);
    const PictureChoice choice =
        choosePicture(scripted.services(), pictures, layout, PictureSlot::Image2, PictureChooserKind::ChartSetup);

    ASSERT_EQ(scripted.fileDialogs.shown().size(), 1u);
    // The ChartSetup chooser's filter; the Headers chooser's, checked in
    // CancelledChooserChangesNothing, words its types in the plural.
    EXPECT_EQ(scripted.fileDialogs.shown()[0].options.filter,
              QStringLiteral("JPEG (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp"));
    if (c.message) {
        EXPECT_EQ(choice, PictureChoice::Refused);
        EXPECT_EQ(messages(), QStringList{QString::fromLatin1(c.message)});
        // A refusal leaves the reference, the None flag and the 2 x 2 picture exactly as they
        // were.
        EXPECT_EQ(model::readField(layout.Image2Path), before);
        EXPECT_EQ(layout.Image2None, 1);
        EXPECT_TRUE(pictures.loaded(PictureSlot::Image2));
        EXPECT_EQ(pictures.picture(PictureSlot::Image2).size(), QSize(2, 2));
    } else {
        EXPECT_EQ(choice, PictureChoice::Stored);
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(model::readField(layout.Image2Path), file);
        // Storing clears the None flag and replaces the picture with the 4 x 3 one from the chosen
        // file.
        EXPECT_EQ(layout.Image2None, 0);
        EXPECT_TRUE(pictures.loaded(PictureSlot::Image2));
        EXPECT_EQ(pictures.picture(PictureSlot::Image2).size(), QSize(4, 3));
    }
}

// A 249-byte path is stored and a 250-byte one refused; OutsideCodePage gets the same too-long
// message though its name is short.
INSTANTIATE_TEST_SUITE_P(Pictures, ChooserRule, ::testing::Values(
    ChooseCase{"UpperCaseJpg", 0, "a.JPG", "JPEG", nullptr},
    ChooseCase{"JpgInside", 0, "a.xjpgx", "JPEG", nullptr},
    ChooseCase{"Jpeg", 0, "a.jpeg", "JPEG", nullptr},
    ChooseCase{"Png", 0, "a.png", "PNG", "Chart image 2 not loaded"},
    ChooseCase{"Missing", 0, "gone.bmp", nullptr, "Chart image 2 not loaded"},
    ChooseCase{"Undecodable", 0, "bad.bmp", "", "Chart image 2 not loaded"},
    ChooseCase{"PathOf249Bytes", 249, nullptr, "BMP", nullptr},
    ChooseCase{"PathOf250Bytes", 250, nullptr, "BMP", "File path plus name too long"},
    ChooseCase{"OutsideCodePage", 0, "\xc5\x82\xc3\xb3" "d\xc5\xba.bmp", "BMP", "File path plus name too long"},
    ChooseCase{"InsideCodePage", 0, "caf\xc3\xa9.bmp", "BMP", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureFiles, CancelledChooserChangesNothing)
{
    // The dialog returns no path, so choosePicture must give Cancelled without touching layout,
    // pictures or messages.
    scripted.fileDialogs.expectCancel();
    layout.LogoNone = 1;
    EXPECT_EQ(choosePicture(scripted.services(), pictures, layout, PictureSlot::Logo, PictureChooserKind::Headers),
              PictureChoice::Cancelled);
    EXPECT_EQ(scripted.fileDialogs.shown().at(0).options.filter,
              QStringLiteral("JPEGs (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp"));
    EXPECT_EQ(layout.LogoNone, 1);
    EXPECT_FALSE(pictures.loaded(PictureSlot::Logo));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PictureFiles, HeadersChooserHasItsOwnTooLongMessage)
{
    scripted.messages.expect(platform::Answer::Ok);
    // Calls storeChosenPicture directly with a 250-byte path, skipping the dialog; the Headers
    // kind says "and" where ChartSetup says "plus".
    EXPECT_EQ(storeChosenPicture(scripted.services(), pictures, layout, PictureSlot::Logo,
                                 PictureChooserKind::Headers, path(nameOfLength(250))),
              PictureChoice::Refused);
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("File path and name too long"));
    EXPECT_EQ(scripted.messages.shown()[0].caption, QStringLiteral("Error"));
}

} // namespace
