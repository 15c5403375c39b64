/*
 * Checks the byte layout of the menu image, the swap file that carries it between programs, and
 * the change of directories on the emulated drive. Addresses inside an image are stored relative
 * to a base kept at 0xD1, and the helpers subtract that base, so the tests can speak of offsets.
 * One image is built byte by byte to test decoding alone; others come from `sample_menus` through
 * the encoder and are checked both field by field and by decoding them again.
 */
#include "session/menu_image.h"

#include "platform/drive.h"
#include "session/attached_block.h"
#include "session/environment.h"
#include "session/swap_file.h"
#include "support/machine_test.h"
#include "support/menu_fixture.h"

namespace sw::session {
namespace {

using namespace std::string_view_literals;
using test::sample_menus;

// Reads two bytes, low byte first and without a sign, so the result lies between 0 and 65535.
int word_at(std::string_view image, std::size_t offset) { return load<Le<std::uint16_t>>(image, offset); }

// Keeps the low 16 bits: the -1 of a test case is stored as 0xFFFF.
void put_word(std::string& image, std::size_t offset, int word) {
  store(std::span(image), Le<std::uint16_t>(word), offset);
}

/// The offset in the image that the address stored at `offset` points to.
std::size_t follow(std::string_view image, std::size_t offset) {
  // With the base 0x7000 a stored 0x7136 gives the offset 0x136. An address below the base would
  // wrap round to a huge offset.
  return word_at(image, offset) - word_at(image, 0xD1);
}

std::string_view text_behind(std::string_view image, std::size_t offset) {
  return until_nul(image.substr(follow(image, offset)));
}

/// One top item with a facility, as a program would write it whose image lay at 0x7000.
std::string image_by_hand() {
  // 10395 is 0x2843 + 88: the arena ends at 0x2843, and the 88 bytes of the shell's state follow.
  std::string image(10395, '\0');
  put_word(image, 0x000, 1);
  put_word(image, 0x002, 0x7136);
  image.replace(0x082, 18, "BY HAND           ");
  // The top menu's header: its items lie at 0x7200, and the byte 1 after the address selects the
  // second item, which is EXIT behind the one real item. The sv suffix keeps the zero bytes, at
  // which a plain literal would end.
  image.replace(0x0BD, 7, "\x00\x72\x01\x09\x00\x05\x00"sv);
  put_word(image, 0x0D1, 0x7000);
  // The facility's name fills 32 characters, so the program's name begins at byte 32 of the entry.
  image.replace(0x136, 40, "Graphics                        draw.exe");
  // Byte 104 of the entry holds the facility's type, 0x1D or 29, followed by the letters for
  // privilege, access and argument mode and then the arguments.
  image.replace(0x136 + 104, 8, "\x1DSMNargs");
  // One item of 18 bytes. Its text is at 0x7300 and its hot key at 0x7310, the words 0x14 and 2
  // are width and line count, and the bytes 4 and 1 are the row and column offsets. The address
  // 0x7133 leads to a zero byte and so to an empty text.
  image.replace(0x200, 18, "\x00\x73\x33\x71\x00\x00\x14\x00\x02\x00\x10\x73\x33\x71\x04\x01\x03\x00"sv);
  image.replace(0x300, 6, "G Draw");
  image.replace(0x310, 1, "G");
  return image;
}

TEST(MenuImage, ReadsAnImageThatLayAtAnotherAddress) {
  const auto image = decode_menu_image(image_by_hand());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->menu_title.trimmed(), "BY HAND");
  ASSERT_EQ(image->menu_count(), 1);
  const forms::MenuItem& item = image->top_menu.items[0];
  EXPECT_EQ(std::tie(item.text_lines[0], item.item_width, item.line_count, item.hot_key, item.help_text,
                     item.row_offset, item.column_offset, item.item_flags),
            std::tuple("G Draw", 20, 2, 'G', "", 4, 1, forms::ItemFlags::absent));
  // The EXIT item isn't in the bytes above; decoding adds it after the last stored item.
  EXPECT_EQ(image->top_menu.items[image->top_menu.current_item].text_lines[0], "E EXIT");
  const FacilityEntry& entry = image->branches[0].facilities[0].value();
  EXPECT_EQ(std::tie(entry.facility_type, entry.privilege_letter, entry.access_letter, entry.argument_mode),
            std::tuple(29, 'S', 'M', 'N'));
  EXPECT_EQ(find_facility_command(*image, NamedFacility::graphics), "draw.exe");
  EXPECT_EQ(find_facility_command(*image, NamedFacility::report_writer), "");
}

// Each case changes one word of an image that is otherwise accepted, so the refusal can be traced
// to that word. The word 0x0902 at 0x0BF, for example, sets the current item to 2, where one top
// item and EXIT allow 0 and 1.
TEST(MenuImage, RefusesWhatPointsOrCountsOutOfRange) {
  const struct {
    const char* what;
    std::size_t offset;
    int word;
  } cases[] = {
      {"no top items", 0x000, 0},
      {"nine top items", 0x000, 9},
      {"an entry that runs out of the arena", 0x002, 0x7000 + 0x2843 - 139},
      {"items below the image", 0x0BD, 0x6FFF},
      {"a current item after EXIT", 0x0BF, 0x0902},
      {"a submenu in the header", 0x0D3, 0x7010},
      {"a text after the arena", 0x200, 0x7000 + 0x2843},
      {"a negative remembered item", 0x11D, -1},
  };
  for (const auto& c : cases) {
    std::string image = image_by_hand();
    put_word(image, c.offset, c.word);
    EXPECT_FALSE(decode_menu_image(image)) << c.what;
  }
}

TEST(MenuImage, ANewImageHasItsFieldsInTheirPlaces) {
  const std::string image = encode_menu_image(sample_menus()).value();
  EXPECT_EQ(word_at(image, 0x000), 2);
  EXPECT_EQ(image.substr(0x082, 26), "WORKBENCH         \0V1    \0"sv);
  EXPECT_EQ(follow(image, 0x002), 0x136) << "the first piece of the arena, at an even address";
  EXPECT_EQ(image.substr(follow(image, 0x002 + 16 + 2), 13), "Analysis Prep");
  EXPECT_EQ(follow(image, 0x0CB), 0x0BD);
  EXPECT_EQ(follow(image, 0x131), 0x2843);
  EXPECT_EQ(word_at(image, 0x11D + 2), 3);
  // Submenu headers take 7 bytes each, so 0x0D3 + 7 is that of the second top item. Its own items
  // are 18 bytes apart.
  const std::size_t submenu = follow(image, 0x0D3 + 7);
  EXPECT_EQ(text_behind(image, submenu + 18), "2 Prepare");
  EXPECT_EQ(follow(image, submenu + 2), 0x133) << "an empty text";
  // Three items fill 54 bytes, and a zero text address in the fourth place ends the list.
  EXPECT_EQ(word_at(image, submenu + 3 * 18), 0) << "the ending item";
  EXPECT_EQ(text_behind(image, follow(image, 0x0BD) + 12), "Help on R Reports");
  EXPECT_EQ(image.substr(0x2843), std::string(88, '\0'));
}

TEST(MenuImage, KeepsTheShellsState) {
  MenuImage menus = sample_menus();
  menus.shell_state_block = {ShellState::submenu, ShellState::top_menu, "C:DEMO", 459};
  menus.top_menu.current_item = menus.open_submenu_item = 1;
  const std::string image = encode_menu_image(menus).value();
  // The state block begins with two words, low byte first: 3 for the submenu and 2 for the top
  // menu.
  EXPECT_EQ(image.substr(0x2843, 4), "\3\0\2\0"sv);
  EXPECT_EQ(text_behind(image, 0x2847), "");
  EXPECT_EQ(text_behind(image, 0x2847 + 4), "repwrite.exe");
  EXPECT_EQ(word_at(image, 0x2899), 459);
  // Decoding and encoding again must give the same bytes, so whatever the decoder dropped or the
  // encoder placed differently would show here.
  EXPECT_EQ(encode_menu_image(decode_menu_image(image).value()), image);
}

TEST(MenuImage, TheArenaFillsToItsLastByte) {
  MenuImage menus = sample_menus();
  std::string& last_text = menus.top_menu.items[1].help_text;
  // The address at 0x12F marks where the free part of the arena begins. Were that 0x2800, 0x43 or
  // 67 dots would be added to fill it up to 0x2843. `last_text` refers into `menus`, so the next
  // encoding sees the longer text.
  last_text.append(0x2843 - follow(encode_menu_image(menus).value(), 0x12F), '.');
  EXPECT_EQ(decode_menu_image(encode_menu_image(menus).value()).value().top_menu.items[1].help_text,
            last_text);
  // One more byte has no room, and the encoder gives no image rather than a shortened text.
  last_text += '.';
  EXPECT_FALSE(encode_menu_image(menus));
}

using SwapFile = test::MachineTest;

TEST_F(SwapFile, HoldsTheImageAndTheJobTableInTheirRegions) {
  MenuImage image;
  DocJobTable table;
  EXPECT_EQ(read_menu_image(image), SwapResult::open_failed);
  ASSERT_EQ(write_menu_image(sample_menus()), SwapResult::ok);
  // The file exists by now but ends before the region of the job table, so the failure is one of
  // transfer and no longer one of opening.
  EXPECT_EQ(read_doc_job_table(table), SwapResult::transfer_failed);

  ASSERT_EQ(read_menu_image(image), SwapResult::ok);
  table.job_count = 7;
  EXPECT_EQ(write_doc_job_table(table), SwapResult::ok);
  // Writing the image again after the table must leave the table's region alone and must not
  // shorten the file.
  EXPECT_EQ(write_menu_image(image), SwapResult::ok);
  const std::string file = drive_.read("SW/SWAPFILE.1");
  EXPECT_EQ(file.size(), 16639);
  // The table begins at 10752 and its job count lies 5802 bytes into it, at 16554 of the 16639
  // bytes.
  EXPECT_EQ(word_at(file, 10752 + 5802), 7);

  // Cleared first, so the 7 below can come from nowhere but the file.
  table = {};
  EXPECT_EQ(read_doc_job_table(table), SwapResult::ok);
  EXPECT_EQ(table.job_count, 7);
  delete_swapfile();
  EXPECT_FALSE(drive_.has("SW/SWAPFILE.1"));
}

using Directories = test::MachineTest;

TEST_F(Directories, APathWithADriveCountsFromItsRoot) {
  EXPECT_EQ(current_directory(), "C:PROJECT");
  // The current directory is C:PROJECT, yet "C:TMP" leads to C:\TMP and not to a TMP below
  // PROJECT.
  EXPECT_EQ(change_directory("C:TMP"), Status::ok);
  EXPECT_EQ(platform::current_path(), "C:\\TMP");
  EXPECT_EQ(change_directory("C:"), Status::ok);
  EXPECT_EQ(current_directory(), "C:");
  // A drive and a directory that can't be reached give messages that differ in their first letter,
  // which tells the two failures apart.
  EXPECT_EQ(change_directory("D:"), Status::reported);
  EXPECT_EQ(test::status_line(), "could not change directory");
  EXPECT_EQ(change_directory("NOWHERE"), Status::reported);
  EXPECT_EQ(test::status_line(), "Could not change directory");
}

}  // namespace
}  // namespace sw::session
