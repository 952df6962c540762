/*
 * Pictures are wrapped in a nine-byte header of four fixed bytes, a flag byte and a four-byte
 * length, and these tests check both reading and writing that form. The header helper builds the
 * bytes by hand, so parser and encoder are each held to the same layout and not merely to each
 * other. Parsing is checked in memory first, then through files in a temporary folder.
 */
#include "shell/util/compressed_texture.h"

#include <gmock/gmock.h>

#include "engine/store/files.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

using Flags = CompressedTexture::TextureFlags;

// The lowest byte of the length goes first, so 6 is written as 06 00 00 00.
std::string Header(char flags, uint32_t length) {
  std::string bytes{'\xff', 0, '\x3c', '\x7a', flags};
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(length >> (8 * i));
  return bytes;
}

TEST(CompressedTexture, TheHeaderSaysHowToUseThePictureBehindIt) {
  const CompressedTexture empty = CompressedTexture::Parse(Header(0, 0));
  EXPECT_EQ(empty.flags, Flags::None);
  EXPECT_TRUE(empty.textureData.empty());

  // Flags 1 | 8 leave mipmaps and reading off, and the length of 3 cuts "after" away.
  const CompressedTexture tiled = CompressedTexture::Parse(Header(1 | 8, 3) + "PNGafter");
  EXPECT_TRUE(tiled.Has(Flags::HasAlpha) && tiled.Has(Flags::WrapRepeat));
  EXPECT_FALSE(tiled.Has(Flags::UseMipmaps) || tiled.Has(Flags::CanRead));
  EXPECT_EQ(tiled.textureData, "PNG");
  EXPECT_EQ(CompressedTexture::Parse(Header(char(0xf2), 0)).flags, 0xf2) << "other bits stay";
}

TEST(CompressedTexture, ShortPicturesAreTakenAsTheyAreAndABadHeaderIsAnError) {
  // A length of two gigabytes over three bytes: the three bytes, and no room for the rest.
  const CompressedTexture cut = CompressedTexture::Parse(Header(0, 0x7fffffff) + "abc");
  EXPECT_EQ(cut.textureData, "abc");
  EXPECT_LT(cut.textureData.capacity(), 1024u);
  // 0x80000000 is one more than a signed 32-bit length can hold, and eight bytes lack the last
  // byte of the length. The explicit size of 12 keeps the zero bytes in the string.
  for (const std::string& bad : {Header(0, 0x80000000) + "abc", Header(0, 0).substr(0, 8),
                                 std::string("\x89PNG\r\n\x1a\n\0\0\0\0", 12), std::string()}) {
    EXPECT_THROW(CompressedTexture::Parse(bad), std::invalid_argument) << bad.size();
  }
}

TEST(CompressedTexture, SavedFilesReadBackAndExportedOnesAreThePlainPicture) {
  const TempDir folder;
  const CompressedTexture picture{Flags::CanRead | Flags::UseMipmaps, std::string("\xff\xd8jpeg")};
  picture.Save(folder / "page1.bytes");
  EXPECT_EQ(Files::Read(folder / "page1.bytes"), Header(6, 6) + "\xff\xd8jpeg");
  const CompressedTexture loaded = CompressedTexture::LoadFromFile(folder / "page1.bytes");
  EXPECT_EQ(loaded.flags, picture.flags);
  EXPECT_EQ(loaded.textureData, picture.textureData);

  picture.Export(folder / "page1.jpg");
  EXPECT_EQ(Files::Read(folder / "page1.jpg"), picture.textureData);
  // The export has dropped the header, so the flags have to be given anew.
  const CompressedTexture wrapped =
      CompressedTexture::CreateFromFile(folder / "page1.jpg", Flags::HasAlpha);
  EXPECT_EQ(wrapped.Encode(), Header(1, 6) + "\xff\xd8jpeg");

  EXPECT_THROW(picture.Save(""), std::invalid_argument);
  EXPECT_THROW(CompressedTexture::LoadFromFile(""), std::invalid_argument);
  EXPECT_THROW(CompressedTexture::LoadFromFile(folder / "missing.bytes"), FileError);
}

}  // namespace
}  // namespace tesslo
