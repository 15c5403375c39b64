// The error numbers of keyed files, which other programs know too, and the system errors of work lists.
#pragma once

#include "common/messages.h"
#include "common/status.h"

namespace sw::records {

inline constexpr Status duplicate_key{2};        ///< A unique index holds the key. Nothing has changed.
inline constexpr Status cannot_open{12};         ///< A file is missing or may not be opened.
inline constexpr Status unknown_file_type{13};   ///< Not the kind of file that belongs in its place.
inline constexpr Status not_closed_cleanly{14};  ///< The set needs a rebuild.
inline constexpr Status marked_compacted{15};    ///< The update flag is the letter c.
inline constexpr Status cannot_create{16};       ///< No name, or a file that exists or can't be made.
inline constexpr Status bad_record_length{21};   ///< Too short for a deleted slot or for the keys.
inline constexpr Status too_many_files{22};      ///< The open sets have taken all twelve file numbers.
inline constexpr Status bad_member{23};          ///< The member count or a member number is impossible.
inline constexpr Status close_failed{24};
inline constexpr Status position_zero{29};        ///< Of a fixed-length record.
inline constexpr Status beyond_logical_end{30};   ///< A position outside the part of the file in use.
inline constexpr Status broken_delete_chain{31};  ///< It leads to a slot that is not marked deleted.
inline constexpr Status already_deleted{32};      ///< The slot heads the delete chain.
inline constexpr Status read_failed{36};
inline constexpr Status write_failed{37};    ///< A write or a sync, now or earlier since the open.
inline constexpr Status file_too_large{39};  ///< Positions have 32 bits.
inline constexpr Status bad_node_size{40};   ///< Above 1024, or too small for three keys.
inline constexpr Status wrong_version{43};
inline constexpr Status serial_number_wrapped{44};
inline constexpr Status bad_key{45};          ///< Longer than 64 bytes, or unfit for its key type.
inline constexpr Status wrong_file_type{48};  ///< Opened as fixed-length but variable, or the reverse.
inline constexpr Status opened_read_only{54};
inline constexpr Status no_current_record{100};
inline constexpr Status too_many_indexes{107};       ///< More than ten.
inline constexpr Status deleted_slot{114};           ///< Also a record that starts with the deleted mark.
inline constexpr Status key_length_mismatch{115};    ///< The index file's key is not the described one.
inline constexpr Status bad_piece_mark{123};         ///< A piece header carries none of the three marks.
inline constexpr Status index_count_mismatch{124};   ///< The index file has more or fewer than described.
inline constexpr Status record_too_long{140};        ///< More than 65529 bytes.
inline constexpr Status listed_piece_not_free{146};  ///< The free-space index names no such free piece.
inline constexpr Status free_piece_not_listed{147};  ///< The free-space index lacks a free piece.
inline constexpr Status record_exceeds_space{148};
inline constexpr Status record_too_short{149};     ///< Shorter than the header's record length.
inline constexpr Status empty_record{154};         ///< A piece in use with a used length of 0.
inline constexpr Status not_a_record{158};         ///< The position is that of a free piece or a node.
inline constexpr Status piece_position_zero{159};  ///< Of a variable-length record.

// Damage inside an index. The record layer prints "Keyed file fatal error" with these and ends the program.
inline constexpr Status node_out_of_place{206};   ///< A pointer leads to something that is not a node.
inline constexpr Status wrong_member{207};        ///< A node belongs to another index.
inline constexpr Status bad_node_counts{208};     ///< The keys of a node don't fill its bytes in use.
inline constexpr Status bad_compression{209};     ///< Compression counts longer than the key.
inline constexpr Status keys_out_of_order{210};   ///< Within a node.
inline constexpr Status broken_node_chain{211};   ///< The links between nodes loop or change level.
inline constexpr Status key_without_record{212};  ///< An index and a record disagree on the record's key.

inline constexpr Status last_index_damage{240};  ///< The numbers up to this one are kept for it.

constexpr bool is_index_damage(Status status) {
  return status >= node_out_of_place && status <= last_index_damage;
}

/// The exit code after damage inside an index.
inline constexpr int fatal_exit_code = 2;

inline constexpr SystemError overflow_not_created_error{"DLF", 2};  ///< TMP is missing or can't be written.
inline constexpr SystemError overflow_short_read_error{"DLF", 4};   ///< An overflow file was cut short.
inline constexpr SystemError no_list_error{"DLF", 8};         ///< A twelfth list, or one that is closed.
inline constexpr SystemError negative_index_error{"DLF", 9};  ///< A list index below 0.
inline constexpr SystemError overflow_not_closed_error{"DLF", 10};   ///< Closing an overflow file failed.
inline constexpr SystemError overflow_not_deleted_error{"DLF", 11};  ///< Deleting an overflow file failed.

}  // namespace sw::records
