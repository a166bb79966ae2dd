#!/usr/bin/env python3
"""Plants deliberate faults in the sources, one at a time, and tells which
of them the tests catch. The faults are planted in a copy of the tree,
never in the tree itself: the copy is built and tested once, then each fault is
written into its file, the copy is built again, the native tests run
(ctest -LE 'wine|dos|browser', but the check of this list; the browser's
are planted by hand), and the file is put back. A fault in the 8086 MAP2TBL.COM (src/dos86/) is
built in a DOS build of the copy too, and judged by the DOSBox tests of
MAP2TBL.COM. Run it from anywhere in the tree:

    python3 tools/plant_faults.py [--units=UNIT,...] [--grep=TEXT]... [-j JOBS] [--work=DIR]
    python3 tools/plant_faults.py --check

Each row's text must be in its file exactly once, and no fault may be
listed twice: the list follows the code, and is to be kept with it.
--check tells every row that does not (ctest runs it; it builds nothing),
and a planting run refuses to start while one does not. The tests must
catch every fault but those marked equivalent, which no output can show.
"""
import argparse
import collections
import os
import shutil
import subprocess
import sys
import tempfile

# (unit, file, text, the text with the fault); equivalent faults say why.
FAULTS = [
 ("names", "src/tbl2map/char_names.cpp", "if (u < 0x20 || (u >= 0x7F && u <= 0x9F))", "if (u < 0x20 || (u >= 0x80 && u <= 0x9F))"),
 ("names", "src/tbl2map/char_names.cpp", "if ((u >= 0xFDD0 && u <= 0xFDEF) || u >= 0xFFFE)", "if ((u >= 0xFDD0 && u <= 0xFDEF) || u > 0xFFFE)"),
 ("names", "src/tbl2map/char_names.cpp", "if (u >= 0xDC00 && u <= 0xDFFF)", "if (u >= 0xDC01 && u <= 0xDFFF)"),
 ("names", "src/tbl2map/char_names.cpp", "        if (b >= 0x80)\n            stream.next();\n", ""),
 ("names", "src/tbl2map/char_names.cpp", "vowels[(s % 588) / 28]", "vowels[(s % 588) / 27]"),
 ("names", "src/tbl2map/char_names.cpp", "if (u >= run.first && u <= run.last) {", "if (u >= run.first && u < run.last) {"),
 ("names", "src/tbl2map/char_names.cpp", "        if (code < u)\n            low = mid + 1;", "        if (code <= u)\n            low = mid + 1;"),
 ("names", "src/tbl2map/char_names.cpp", "number = frequent_words + ((static_cast<std::size_t>(b & 0x7F) << 8) | stream.next());", "number = frequent_words + ((static_cast<std::size_t>(b & 0x3F) << 8) | stream.next());"),
 ("names", "src/tbl2map/char_names.cpp", "        if (run.first <= u)\n            low = mid;", "        if (run.first < u)\n            low = mid;"),
 ("text", "src/tbl2map/listing_text.cpp", "add_hex(out, static_cast<unsigned>(code), code > 0xFF ? 4 : 2);", "add_hex(out, static_cast<unsigned>(code), code > 0x100 ? 4 : 2);"),
 ("chart", "src/tbl2map/code_chart.cpp", "std::size_t width = class_of(u) == char_class::wide ? 2 : 1;", "std::size_t width = 1;"),
 ("chart", "src/tbl2map/code_chart.cpp", "    if (u >= 0x20 && u < 0x7F)\n        byte = static_cast<char>(u);", "    if (u >= 0x20 && u <= 0x7F)\n        byte = static_cast<char>(u);"),
 ("chart", "src/tbl2map/code_chart.cpp", "        if (form.number != 0)\n            add_number(out, form.number).add(\" \");", ""),
 ("chart", "src/tbl2map/code_chart.cpp", "std::size_t pending = size + 1 < cell_width ? cell_width - size - 1 : 1;", "std::size_t pending = cell_width - size - 1;"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "for (std::size_t i = 1; i < page.main_names && code_page_name(page.index, i, name); ++i)", "for (std::size_t i = 1; code_page_name(page.index, i, name); ++i)"),
 ("pages", "src/codepages/code_pages.cpp", "bool named = same_name(text, size, page.at(page.record.file_name));", "bool named = false;"),
 ("pages", "src/codepages/code_pages.cpp", "(same_name(end, 3, \"tbl\") || same_name(end, 3, \"txt\"))", "(same_name(end, 3, \"tbl\"))"),
 ("pages", "src/codepages/code_pages.cpp", "    page.main_names = texts.record.main_names;\n", ""),
 ("pages", "src/codepages/code_pages.cpp", "while (at > 0 && nearest[at - 1].differences > match.differences)", "while (at > 0 && nearest[at - 1].differences >= match.differences)"),
 ("pages", "src/codepages/code_pages.cpp", "match.differences <= nearest_within", "match.differences < nearest_within"),
 ("pages", "src/platform/posix/system_io.cpp", "    for (int part = 0; part < 2; ++part) {", "    for (int part = 0; part < 1; ++part) {"),
 ("pages", "src/platform/posix/system_io.cpp", "    return kind_of_file(out) == file_kind::folder;", "    return kind_of_file(out) != file_kind::none;"),
 ("pages", "src/tbl2map/page_catalogue.cpp", "add(folder != nullptr ? folder : \"\")", "add(\"\")"),
 ("pages", "src/codepages/code_pages.cpp", "        if (asked != script::count && page_script(nearest[i].index) != asked)\n            continue;\n", ""),
 ("pages", "src/codepages/code_pages.cpp", "        if (!again)\n            copy_text(chosen, found[told++]);", "        copy_text(chosen, found[told++]);"),
 ("pages", "src/codepages/code_pages.cpp", "std::size_t most_codes = aligned_entries / 8 - 1;", "std::size_t most_codes = aligned_entries / 4 - 1;"),
 ("pages", "src/codepages/code_pages.cpp", "{\"russian\", script::cyrillic}", "{\"russian\", script::greek}"),
 ("pages", "src/codepages/code_pages.cpp", "for (std::size_t at = 0; at + length <= size; ++at)", "for (std::size_t at = 0; at + length < size; ++at)"),
 ("pages", "src/codepages/code_pages.cpp", "if (n >= page.record.name_count)", "if (n > page.record.name_count)"),
 ("pages", "src/codepages/code_pages.cpp", "if (i == size || (digits && word[0] == 'l'))", "if (i == size)"),
 ("forms", "src/mapcheck/mended_form.cpp", "if (file.decimal_high <= 127)", "if (file.decimal_high < 127)"),
 ("forms", "src/mapcheck/mended_form.cpp", "if (file.decimal_low >= 128 && file.decimal_high <= 255)", "if (file.decimal_low > 128 && file.decimal_high <= 255)"),
 ("forms", "src/mapcheck/text_form.cpp", "if (drop_mark_ && dropped_ < utf8_byte_order_mark.size())", "if (drop_mark_ && dropped_ < utf8_byte_order_mark.size() - 1)"),
 ("forms", "src/mapcheck/mended_form.cpp", "    if (file.mark_before_code)\n        return text_form::without_mark;\n", ""),
 ("forms", "src/mapcheck/text_form.cpp", "const std::uint32_t number = pointer ? number_ + 0x80 : number_;", "const std::uint32_t number = pointer ? number_ + 0x7F : number_;"),
 ("forms", "src/mapcheck/mapping_check.cpp", "                facts_.file.mark_before_code = true;", "                plan_.drop_mark = true;"),
 ("wording", "src/mapcheck/check_wording.cpp", "constexpr std::size_t max_note_chars = 160 - 8;", "constexpr std::size_t max_note_chars = 160 - 7;"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (told == listed_differences || text.size() + item.size() > room) {", "if (text.size() + item.size() > room) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "const bool explained = file.looks_decimal() || facts_.of(finding_kind::after_mark).count > 0;", "const bool explained = file.looks_decimal();"),
 ("repair", "src/mapcheck/repair_plan.hpp", "#define MAPCHECK_MAX_INVENTED_CODES 48", "#define MAPCHECK_MAX_INVENTED_CODES 49"),
 ("collect", "src/mapcheck/mapping_check.cpp", "constexpr line_count restart_after = 32;", "constexpr line_count restart_after = 31;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (is_hex_letter(text[i]) || text[i] == 'x'", "if ((is_hex_letter(text[i]) && text[i] != 'f') || text[i] == 'x'"),
 ("collect", "src/mapcheck/mapping_check.cpp", "|| text[i] == 'x' || text[i] == 'X')\n            return true;", "|| text[i] == 'x')\n            return true;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (scan.first.outcome == field_outcome::too_large || scan.first.number > 0xFFFF) {", "if (scan.first.outcome == field_outcome::too_large || scan.first.number >= 0xFFFF) {"),
 ("collect", "src/mapcheck/mapping_check.cpp", "f.u_plus = (c == 'U' || c == 'u')", "f.u_plus = (c == 'U')"),
 ("collect", "src/mapcheck/mapping_check.cpp", "} else if (scan.second.number > 0xFFFF) {", "} else if (scan.second.number >= 0xFFFF) {"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (line_.number == 1 && begins_with_utf8_mark(", "if (line_.number >= 1 && begins_with_utf8_mark("),
 ("collect", "src/mapcheck/mapping_check.cpp", "line_.value_cut = scan.second.end == max_line_chars;", "line_.value_cut = scan.second.end == max_line_chars - 1;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (file.first_misplaced_line == 0 && file.entries < aligned_entries", "if (file.first_misplaced_line == 0 && file.entries <= aligned_entries"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (plan_.entry_line_count < plan_.entry_lines.size())", "if (plan_.entry_line_count + 1 < plan_.entry_lines.size())"),
 ("collect", "src/mapcheck/mapping_check.cpp", "const std::size_t before = line_start_size(line_.comment_code, given.has_value);", "const std::size_t before = line_start_size(line_.comment_code, given.has_value) - 1;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "        // pieces give the entries of codes that the file leaves out.\n        ++facts_.file.wrong_values;", "        // pieces give the entries of codes that the file leaves out.\n        if (line_.later_entries == 0)\n            ++facts_.file.wrong_values;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "f.error = !file.aligned;", "f.error = true;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "sniffed.crs() >= 2", "sniffed.crs() >= 1"),
 ("collect", "src/mapcheck/mapping_check.cpp", "        if (list.count == 0) {\n            finding f = at_line();", "        if (list.count <= 1) {\n            finding f = at_line();"),
 ("collect", "src/mapcheck/mapping_check.cpp", "f.direction = place > at ? shift::early : place < at ? shift::late : shift::none;", "f.direction = place > at ? shift::late : place < at ? shift::early : shift::none;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (first.value != meant || first.has_value != has_value)", "if (first.value != meant)"),
 ("collect", "src/mapcheck/mapping_check.cpp", "&& order_.previous == order_.highest && code <= order_.first_given) {", "&& code <= order_.first_given) {"),
 ("wording", "src/mapcheck/check_findings.hpp", "constexpr line_count decimal_evidence = 100;", "constexpr line_count decimal_evidence = 101;"),
 ("hold", "src/codepages/page_hold.hpp", "inline constexpr std::uint32_t double_byte_evidence = 64;", "inline constexpr std::uint32_t double_byte_evidence = 65;"),
 ("hold", "src/codepages/page_hold.hpp", "&& (n & 0xFF) >= first_trail_byte)", "&& (n & 0xFF) > first_trail_byte)"),
 ("hold", "src/codepages/page_hold.hpp", "return b >= 0x21 && b <= 0x7E;", "return b >= 0x21 && b < 0x7E;"),
 ("hold", "src/codepages/page_hold.hpp", "if (code < size && !given[code]) {", "if (code < size) {"),
 ("hold", "src/codepages/page_hold.cpp", "if (!low.given[code] || value == code || value == 0)", "if (!low.given[code] || value == code)"),
 ("hold", "src/codepages/page_hold.cpp", "if (code == 0x25 || code == 0x5C || code == 0x7E)", "if (code == 0x5C || code == 0x7E)"),
 ("hold", "src/codepages/page_hold.cpp", "constexpr bool is_control(std::uint32_t c) { return c < 0x20 || c == 0x7F; }", "constexpr bool is_control(std::uint32_t c) { return c < 0x20; }"),
 ("hold", "src/codepages/page_hold.cpp", "return code == 0x7F ? value == delete_glyph : code > 0 && value == control_glyphs[code - 1];", "return code == 0x7F ? false : code > 0 && value == control_glyphs[code - 1];"),
 ("hold", "src/codepages/page_hold.cpp", "if (foreign || (variant && verdict.hold == page_hold::dos_variant))", "if (foreign)"),
 ("hold", "src/codepages/page_hold.cpp", "if (foreign && high[ebcdic_a - first_table_code] == 'A') {", "if (high[ebcdic_a - first_table_code] == 'A') {"),
 ("hold", "src/codepages/page_hold.cpp", "if (two_byte_codes >= double_byte_evidence) {", "if (two_byte_codes > double_byte_evidence) {"),
 ("hold", "src/mapcheck/mapping_check.cpp", "        else if (!scan.first.joined)\n            note_low_code(text, code, scan);", "        else\n            note_low_code(text, code, scan);"),
 ("hold", "src/mapcheck/mapping_check.cpp", "if (scan.second.outcome == field_outcome::read && text[v] != '-' && !scan.second.joined)", "if (scan.second.outcome == field_outcome::read && !scan.second.joined)"),
 ("hold", "src/mapcheck/mapping_check.cpp", "&& (text[v] == 'U' || text[v] == 'u') && text[v + 1] == '+' && read_u_plus(text, v + 2, scan.text_size, value))", "&& text[v] == 'U' && text[v + 1] == '+' && read_u_plus(text, v + 2, scan.text_size, value))"),
 ("hold", "src/mapcheck/mapping_check.cpp", "const bool low_meant = !file.exclusive() && !file.looks_decimal();", "const bool low_meant = !file.exclusive();"),
 ("hold", "src/mapcheck/mapping_check.cpp", "(file.hold.hold == page_hold::double_byte || !nothing)", "(!nothing)"),
 ("hold", "src/mapcheck/mapping_check.cpp", "(file.hold.hold == page_hold::double_byte || !nothing)", "(file.hold.hold == page_hold::double_byte)"),
 ("hold", "src/mapcheck/mapping_check.cpp", "const bool nothing = file.entries == 0 || (plan_.whole_page && !defines);", "const bool nothing = file.entries == 0;"),
 ("hold", "src/mapcheck/mapping_check.cpp", "defines = defines || high[code - first_table_code] != 0;", "defines = true;"),
 ("hold", "src/mapcheck/mapping_check.hpp", "&& file.hold.held();", ";"),
 ("hold", "src/mapcheck/check_wording.cpp", "        say(!file.hold.held());", "        say(true);"),
 ("hold", "src/mapcheck/check_wording.cpp", "if (!facts_.file.aligned || !facts_.file.hold.held())", "if (!facts_.file.aligned)"),
 ("hold", "src/mapcheck/check_wording.cpp", "&& file.lone_crs == 0 && file.hold.held()\n", "&& file.lone_crs == 0\n"),
 ("hold", "src/mapcheck/check_wording.cpp", "        if (!file.hold.held())\n            text.add(\", but no code table can hold the file's page\");\n        else if (is_known_page())", "        if (is_known_page())"),
 ("hold", "src/mapcheck/fill_repair.cpp", "if (plan.hold.hold != first_hold)", "if (plan.hold.hold == page_hold::dos_variant)"),
 ("hold", "src/mapcheck/plain_check.cpp", "if (plan.why_not == refusal::unheld_page || (plan.sound() && plan.hold.held()))", "if (plan.sound() && plan.hold.held())"),
 ("hold", "src/mapcheck/mapping_check.cpp", "after.first.outcome == field_outcome::read && after.char_nr >= 0)", "after.first.outcome == field_outcome::read && after.char_nr >= 0x80)"),
 ("wording", "src/codepages/code_pages.hpp", "inline constexpr std::size_t nearest_within = 32;", "inline constexpr std::size_t nearest_within = 31;"),
 ("wording", "src/mapcheck/check_findings.hpp", "inline constexpr std::size_t quoted_chars = 20;", "inline constexpr std::size_t quoted_chars = 19;"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (why.count >= grouped_from && why.first_line > told_from", "if (why.count > grouped_from && why.first_line > told_from"),
 ("wording", "src/mapcheck/check_wording.cpp", "        if (list.count <= listed_per_kind)\n            continue;", "        if (list.count < listed_per_kind)\n            continue;"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (told == listed_differences || text.size() + item.size() > room) {", "if (told == listed_differences - 1 || text.size() + item.size() > room) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "text.add(wrong == 1 ?", "text.add(wrong == 2 ?"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (from == last_table_code)", "if (from + 1 == last_table_code)"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (page.named.index != no_code_page && page.named_differences > 0) {", "if (page.named.index != no_code_page) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "const bool u_plus_cause = u_plus > 0 && u_plus == values.listed_count;", "const bool u_plus_cause = u_plus > 0;"),
 ("wording", "src/mapcheck/check_wording.cpp", "told += f.other_code - f.code + 1U;", "told += f.other_code - f.code;"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (kind == finding_kind::code_unreadable && facts_.code_causes[list.listed[i].cause].count >= grouped_from)", "if (kind == finding_kind::code_unreadable && facts_.code_causes[list.listed[i].cause].count > grouped_from)"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (unordered > 1) {", "if (unordered > 0) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (!explained && file.codes_given > 0 && aligned_entries - file.codes_given > repair_plan::max_invented_codes) {", "if (!explained && file.codes_given > 0 && aligned_entries - file.codes_given >= repair_plan::max_invented_codes) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "        else if (f.later_entries > 1)", "        else if (f.later_entries > 2)"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "value = given.has_value ? &given.value : nullptr;", "value = &given.value;"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "const char* const line_end = plan_.crlf ? \"\\r\\n\" : \"\\n\";", "const char* const line_end = plan_.crlf ? \"\\n\" : \"\\r\\n\";"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "if (code_ == last_table_code) {", "if (code_ == last_table_code - 1) {"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "            after_mark_ = true;\n            data[n++] = raw_[raw_pos_++];", "            after_mark_ = true;\n            raw_pos_++;"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "bool matches() const { return matches_ && offset_ == aligned_table_size; }", "bool matches() const { return matches_; }"),
 ("repair", "src/mapcheck/repair_plan.hpp", "        return given_code.has_value ? given_code.value : 0;", "        return given_code.value;"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "zeros_[0] * 10 >= sample * 8", "zeros_[0] * 10 >= sample * 9"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "return sample >= 8 &&", "return sample >= 9 &&"),
 ("sniff", "src/mapcheck/byte_sniff.hpp", "return crlf_ > 0 && crlf_ * 2 >= lf_;", "return crlf_ > 0 && crlf_ * 2 > lf_;"),
 ("sniff", "src/mapcheck/byte_sniff.hpp", "static constexpr std::size_t zeros_sampled = 4096;", "static constexpr std::size_t zeros_sampled = 8192;"),
 ("identify", "src/tbl2map/identification.cpp", "constexpr std::size_t listed = 16;", "constexpr std::size_t listed = 15;"),
 ("identify", "src/tbl2map/identification.cpp", "out.add(differences > listed ? \" ...\\n\" : \"\\n\");", "out.add(differences >= listed ? \" ...\\n\" : \"\\n\");"),
 ("identify", "src/tbl2map/identification.cpp", "if (told++ == listed) {", "if (told++ == listed - 1) {"),
 ("text", "src/tbl2map/listing_text.cpp", "out.add(\" \").add(n == 1 ? one : many);", "out.add(\" \").add(n == 0 ? one : many);"),
 ("identify", "src/tbl2map/identification.cpp", "constexpr std::size_t shown = 3;", "constexpr std::size_t shown = 2;"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "if (!equal && status == status_known)", "if (!equal)"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "const int least = what == mode::code_pages ? 0 : 1;", "const int least = what == mode::code_pages ? 0 : 0;"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "const int wrong = what == mode::identify ? status_trouble : status_failed;", "const int wrong = status_failed;"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "            status = status_trouble;\n            continue;", "            status = status_unknown;\n            continue;"),
 ("mapcheck", "src/mapcheck/mapcheck.cpp", "status = file_status > status ? file_status : status;", "status = file_status;"),
 ("mapcheck", "src/text/text_tools.hpp", "        if (number > 0xFFFF)\n            return false;", "        if (number >= 0xFFFF)\n            return false;"),
 ("mapcheck", "src/mapcheck/mapcheck.cpp", "if (fill.wanted && names > 1)", "if (fill.wanted && names > 2)"),
 ("pages", "src/codepages/code_pages.cpp", "while (at > 0 && nearest[at - 1].differences > match.differences) {", "while (at > 0 && nearest[at - 1].differences >= match.differences) {"),
 ("pages", "src/codepages/code_pages.cpp", "bool ignored(char c) { return c == '-' || c == '_' || c == ' '; }", "bool ignored(char c) { return c == '-' || c == '_'; }"),
 ("pages", "src/codepages/code_pages.cpp", "        if (base[size] == '.')\n            dot = size;", "        if (base[size] == '.' && dot == 0)\n            dot = size;"),
 ("text", "src/mapcheck/fixed_text.cpp", "return hex(code & 0xFFFF, code <= 0xFF ? 2 : 4);", "return hex(code & 0xFFFF, code < 0xFF ? 2 : 4);"),
 ("text", "src/mapcheck/fixed_text.cpp", "return add(text.data(), write_hex(number, digits, text.data()));", "return add(text.data(), write_hex(number, digits + 1, text.data()));"),
 ("text", "src/mapcheck/fixed_text.cpp", "    while (*text != 0 && used_ < room)", "    while (*text != 0 && used_ + 1 < room)"),
 ("text", "src/mapcheck/fixed_text.cpp", "return number(n).add(\" \").add(n == 1 ? one : many);", "return number(n).add(\" \").add(n <= 1 ? one : many);"),
 ("text", "src/mapcheck/fixed_text.cpp", "    if (n < words.size())\n        return add(words[n]);", "    if (n + 1 < words.size())\n        return add(words[n]);"),
 ("digest", "src/mapcheck/file_digest.cpp", "    if (held_ == bytes_.size()) {\n        std::uint64_t word = 0;\n        std::memcpy(&word, bytes_.data(), sizeof word);\n        mix(word);", "    if (held_ == bytes_.size()) {\n        std::uint64_t word = 0;\n        std::memcpy(&word, bytes_.data(), sizeof word);"),
 ("digest", "src/mapcheck/file_digest.cpp", "    if (passed_ >= limit_) {", "    if (passed_ > limit_) {"),
 ("digest", "src/mapcheck/file_digest.cpp", "overran_ = overran_ || more.count > 0;", "overran_ = false;"),
 ("digest", "src/mapcheck/mapping_repair.cpp", "(plan.changed || again.overran() || again.print() != plan.print)", "(plan.changed || again.overran())"),
 ("wrap", "src/platform/line_wrap.hpp", "if (column_ > 0 && column_ + spaces_ + word_width() > width) {", "if (column_ > 0 && column_ + spaces_ + word_width() >= width) {"),
 ("wrap", "src/platform/line_wrap.hpp", "        if (!Utf8 || (c & 0xC0) != 0x80)\n            ++word_columns_;", "        ++word_columns_;"),
 ("wrap", "src/platform/line_wrap.hpp", "        length_ = 0;\n        word_columns_ = 0;", "        length_ = 0;"),
 ("wrap", "src/platform/text_lines.hpp", "if (c == line_feed && !after_cr_)", "if (c == line_feed)"),
 ("wrap", "src/platform/text_lines.hpp", "                after_cr_ = c == carriage_return;\n", ""),
 ("wrap", "src/platform/text_lines.hpp", "        if (used_ > 0 && error_ == 0)\n            error_ = to_.write(held_.data(), used_);", "        if (used_ > 0)\n            error_ = to_.write(held_.data(), used_);"),
 ("wrap", "src/platform/text_lines.hpp", "        wrapper_.finish(out);\n", ""),
 ("wrap", "src/platform/posix/system_io.cpp", "void wrap() { wrapping_ = ::isatty(fd_) != 0; }", "void wrap() { wrapping_ = true; }"),
 ("wrap", "src/platform/posix/system_io.cpp", "void wrap() { wrapping_ = ::isatty(fd_) != 0; }", "void wrap() { }"),
 ("chart", "src/tbl2map/code_chart.cpp", "??? unassigned,\\n\"\n            \"       SUR", "??? unassigned, \"\n            \"SUR"),
 ("wrap", "src/platform/line_wrap.hpp", "static constexpr std::size_t indent = 2;", "static constexpr std::size_t indent = 1;"),
 ("wrap", "src/platform/line_wrap.hpp", "            for (; spaces_ > 0 && column_ < width; --spaces_, ++column_)\n                out(' ');\n            spaces_ = 0;\n            out(c);", "            spaces_ = 0;\n            out(c);"),
 ("output", "src/platform/posix/system_io.cpp", "        handle_ = -1;\n        if (!direct_)\n            (void)::unlink(temporary_);", "        handle_ = -1;"),
 ("output", "src/platform/posix/system_io.cpp", "O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC", "O_WRONLY | O_CREAT | O_CLOEXEC"),
 ("output", "src/platform/posix/system_io.cpp", "int error = posix_calls.fsync(handle_) == 0 ? 0 : errno;", "int error = 0;\n    (void)posix_calls.fsync(handle_);"),
 ("output", "src/platform/posix/system_io.cpp", "if (replaces && ((old.st_mode & 0222) == 0 || ::access(target_, W_OK) != 0))", "if (replaces && ::access(target_, W_OK) != 0)"),
 ("output", "src/platform/posix/system_io.cpp", "if (replaces && !S_ISREG(old.st_mode)) {", "if (false) {"),
 ("output", "src/platform/posix/system_io.cpp", "const std::size_t folder = scratch[0] == '/' ? 0 : folder_part(target);", "const std::size_t folder = 0;"),
 ("output", "src/platform/posix/system_io.cpp", "(void)::fchmod(handle_, old.st_mode & 01777);", "(void)::fchmod(handle_, old.st_mode & 07777);"),
 ("output", "src/platform/posix/system_io.cpp", "            pending_temporary = temporary_;\n", ""),
 ("output", "src/platform/posix/system_io.cpp", "        const int error = posix_calls.close(handle_) == 0 ? 0 : errno;\n        handle_ = -1;\n        direct_ = false;", "        (void)posix_calls.close(handle_);\n        const int error = 0;\n        handle_ = -1;\n        direct_ = false;"),
 ("output", "src/platform/posix/system_io.cpp", "first.st_dev == second.st_dev\n        && first.st_ino == second.st_ino", "first.st_ino == second.st_ino"),
 ("output", "src/platform/output_file.cpp", "    if (const native_char* const folder = output.unwritable_folder()) {", "    if (const native_char* const folder = nullptr) {"),
 ("output", "src/main.cpp", "command_line earlier(usage, options, argc - 1, argv);", "command_line earlier(usage, options, argc, argv);"),
 ("output", "src/mapcheck/mapcheck.cpp", "    if (fill.wanted && names_special_file(name))\n        return not_regular();", ""),
 ("options", "src/command_line.cpp", "if (words_only_ || word[0] != '-' || word[1] == 0) {", "if (words_only_ || word[0] != '-') {"),
 ("options", "src/command_line.cpp", "            words_only_ = true;\n            continue;", "            continue;"),
 ("options", "src/command_line.cpp", "                    if (*rest != '=')\n                        continue;\n", ""),
 ("options", "src/command_line.cpp", "                return take_value(option, rest, spelling, next);", "                return take_value(option, nullptr, spelling, next);"),
 ("options", "src/command_line.cpp", "        if (lenient_) {\n            next = {no_option, word, word};\n            return true;\n        }\n        return fail", "        return fail"),
 ("options", "src/command_line.cpp", "            if (lenient_) {\n                next = {no_option, word, word};\n                return true;\n            }\n", ""),
 ("options", "src/command_line.cpp", "    if (option.value == option_rule::value_kind::needed && value[0] == 0)", "    if (value[0] == 0)"),
 ("options", "src/command_line.cpp", "    if (option.value == option_rule::value_kind::needed && value[0] == 0)\n        return fail(mistake::missing_value, word, spelling);\n", ""),
 ("options", "src/command_line.cpp", "                text.add(option.needs);", ";"),
 ("options", "src/command_line.cpp", "            text.add(\", or \");", "            text.add(\" or \");"),
 ("options", "src/command_line.cpp", "text.add(line_end).add(\"       \");", "text.add(line_end).add(\"      \");"),
 ("options", "src/command_line.cpp", "add_usage(text.add(\"\\n\"), usage_).send();", "add_usage(text, usage_).send();"),
 ("options", "src/command_line.cpp", "                    if (spelling.starts_with(\"--\") && *rest == '=')\n                        return fail(mistake::unwanted_value, word, spelling);\n", ""),
 ("options", "src/command_line.cpp", "    if (word != nullptr)\n        add_name(out, word);", ""),
 ("options", "src/main.cpp", "    earlier.read_leniently();\n", ""),
 ("options", "src/main.cpp", "        if (word.id == output)\n            table_name = word.value;", "        if (word.id == output && table_name == nullptr)\n            table_name = word.value;"),
 ("options", "src/main.cpp", "    if (earlier.mistaken()) {\n        earlier.tell_mistake();\n        return status_failed;\n    }\n", ""),
 ("options", "src/mapcheck/mapcheck.cpp", "        case output:\n            fill.output = word.value;", "        case output:"),
 ("options", "src/mapcheck/mapcheck.cpp", "if (word.value != nullptr && !parse_value(word.value, fill.value)) {", "if (word.value != nullptr && word.value[0] != 0 && !parse_value(word.value, fill.value)) {"),
 ("options", "src/mapcheck/mapcheck.cpp", "    if (words.mistaken())\n        words.tell_mistake();\n    else if (names == 0)", "    if (names == 0)"),
 ("options", "src/tbl2map/tbl2map.cpp", "words.tell_extra_word(argv[most + 1]);", "words.tell_extra_word(argv[most]);"),
 ("options", "src/tbl2map/tbl2map.cpp", "what == mode::code_page ? \"code page name\" : \"table\"", "\"table\""),
 ("options", "src/platform/dos/command_tail.hpp", "if (!quoted && (c == ' ' || c == '\\t')) {", "if (!quoted && c == ' ') {"),
 ("options", "src/platform/dos/command_tail.hpp", "            quoted = !quoted;", "            quoted = true;"),
 ("options", "src/platform/dos/command_tail.hpp", "    if (in_word)\n        words[out] = 0;\n", ""),
 ("options", "src/platform/dos/command_tail.hpp", "i < length && text[i] != 0x0D", "i < length"),
 ("options", "src/platform/dos/command_tail.hpp", "        if (!in_word)\n            argv[count++] = &words[out];\n        in_word = true;\n        if (c == '\"')", "        if (c != '\"' && !in_word)\n            argv[count++] = &words[out];\n        in_word = true;\n        if (c == '\"')"),
 ("mends", "src/mapcheck/mapping_check.cpp", "                line_.mended = u_plus <= 0xFFFF;", "                line_.mended = false;"),
 ("mends", "src/mapcheck/mapping_check.cpp", "    return i != from && (i == size || is_field_space(text[i]));", "    return i != from;"),
 ("mends", "src/mapcheck/mapping_repair.cpp", "            for (; skip_ > 0 && raw_pos_ < raw_end_; --skip_)\n                ++raw_pos_;", ""),
 ("mends", "src/mapcheck/mapping_check.cpp", "    } else if (plan_.missing_codes > 0 && plan_.import_count != 0) {", "    } else if (plan_.import_count != 0) {"),
 ("imports", "src/mapcheck/mapping_check.cpp", "    const bool imports_only = file.entries == 0 && plan_.import_count != 0;", "    const bool imports_only = false;"),
 ("mends", "src/codepages/code_pages.cpp", "        if (i == size || (digits && word[0] == 'l'))", "        if (i == size)"),
 ("mends", "src/mapcheck/mapping_check.cpp", "    file.utf16 = sniffed.looks_like_utf16() && !in_order;", "    file.utf16 = sniffed.looks_like_utf16();"),
 ("identify", "src/tbl2map/identification.cpp", "for (; told < shown && resembles(nearest[told], values); ++told) {", "for (; told < shown; ++told) {"),
 ("chart", "src/tbl2map/html_chart.cpp", "    case '\\'':\n        return \"&#39;\";\n", ""),
 ("chart", "src/tbl2map/html_chart.cpp", "lines_ < 2 ?", "lines_ < 1 ?"),
 ("chart", "src/tbl2map/html_chart.cpp", "                from = i;\n                line_start_ = false;", "                from = i + 1;\n                line_start_ = false;"),
 ("chart", "src/tbl2map/html_chart.cpp", "(here != there || u != v)", "(u != v)"),
 ("chart", "src/tbl2map/chart_marks.hpp", "    if (u == 0 && !ascii)\n        return cell_looks::null;", "    if (u == 0)\n        return cell_looks::null;"),
 ("chart", "src/tbl2map/html_chart.cpp", "std::max<std::size_t>((count + 15) / 16, aligned_entries / 16)", "std::max<std::size_t>(count / 16, aligned_entries / 16)"),
 ("chart", "src/tbl2map/html_chart.cpp", "        if (differing > listed)", "        if (differing >= listed)"),
 ("chart", "src/tbl2map/html_chart.cpp", "if (match.differences == 0 || !resembles(match, values))", "if (!resembles(match, values))"),
 ("chart", "src/tbl2map/html_chart.cpp", "const bool ascii = one.count == aligned_entries;", "const bool ascii = one.count >= aligned_entries;"),
 ("chart", "src/tbl2map/html_chart.cpp", " || count % 16 != 0 ||", " ||"),
 ("chart", "src/tbl2map/html_chart.cpp", "        out.add(\".HTM\\\">\");", "        out.add(\"\\\">\");"),
 ("chart", "src/tbl2map/html_chart.cpp", "        out.add(\"unassigned\");", "        out.add(\"\");"),
 ("chart", "src/tbl2map/tbl2map.cpp", "read_table(paths[1], other_table_bytes)", "read_table(paths[1])"),
 ("mends", "src/mapcheck/text_form.cpp", "        if (c != line_feed)\n            put_after_line_ends(line_feed);", ""),
 ("mends", "src/mapcheck/text_form.cpp", "        if (unit == 0xFEFF)\n            return; // the byte order mark says the form; UTF-8 needs none", ""),
 ("check", "src/tbl2map/table_check.cpp", "if ((table.size() - table_header.size()) % table_entry_size != 0)", "if ((table.size() - table_header.size()) % table_entry_size > 1)"),
 ("check", "src/tbl2map/table_check.cpp", "if (entry_count(table) > max_listed_entries)", "if (entry_count(table) >= max_listed_entries)"),
 ("check", "src/tbl2map/table_check.cpp", "return entry_value(table[at], table[at + 1]);", "return entry_value(table[at], table[at]);"),
 ("check", "src/code_table.hpp", "    if (bytes.size() < table_header.size())\n", "    if (bytes.size() < table_header.size() - 1)\n"),
 ("listing", "src/tbl2map/mapping_listing.cpp", "    add_page_heading(page, out);\n", ""),
 ("listing", "src/tbl2map/mapping_listing.cpp", "        column = 3;", "        column = 4;"),
 ("listing", "src/tbl2map/mapping_listing.cpp", "        if (more)\n            name[size++] = ',';", "        name[size++] = ',';"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "        if (has_other_names(page)) {\n            out.add(\" (also \");", "        if (true) {\n            out.add(\" (also \");"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "return page.main_names > 1 && code_page_name(page.index, 1, name);", "return page.main_names >= 1 && code_page_name(page.index, 1, name);"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "    if (has_other_names(page)) {\n        add_other_names(page, out);\n        out.add(\", \");\n    }", "    add_other_names(page, out);\n    out.add(\", \");"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "    } while (column < at);", "    } while (column <= at);"),
 ("neighbours", "src/codepages/page_neighbours.hpp", "inline constexpr std::size_t neighbour_within = 4;", "inline constexpr std::size_t neighbour_within = 3;"),
 ("neighbours", "src/codepages/page_neighbours.hpp", "inline constexpr std::size_t neighbour_room = 3;", "inline constexpr std::size_t neighbour_room = 1;"),
 ("neighbours", "src/codepages/page_neighbours.hpp", "inline constexpr std::size_t neighbour_room = 3;", "inline constexpr std::size_t neighbour_room = 2;"),
 ("neighbours", "src/codepages/page_neighbours.cpp", "if (match.differences == 0 || match.differences > neighbour_within)", "if (match.differences == 0 || match.differences >= neighbour_within)"),
 ("neighbours", "src/codepages/page_neighbours.cpp", "if (match.differences == 0 || match.differences > neighbour_within)", "if (match.differences > neighbour_within)"),
 ("neighbours", "src/codepages/page_neighbours.cpp", "const char* before = match.differences == 1 ? \" \" : shown == 0 ? layout.first : layout.next;", "const char* before = match.differences < 3 ? \" \" : shown == 0 ? layout.first : layout.next;"),
 ("neighbours", "src/codepages/page_neighbours.cpp", "const char* before = match.differences == 1 ? \" \" : shown == 0 ? layout.first : layout.next;", "const char* before = match.differences == 1 ? \" \" : layout.next;"),
 ("neighbours", "src/codepages/page_neighbours.cpp", "    for (std::size_t i = 1; i < nearest.size(); ++i) {", "    for (std::size_t i = 2; i < nearest.size(); ++i) {"),
 ("neighbours", "src/codepages/page_neighbours.cpp", "if (used + item + (last ? 0 : more_chars) > layout.room) {", "if (used + item + (last ? 0 : more_chars) >= layout.room) {"),
 ("neighbours", "src/codepages/page_neighbours.cpp", "if (used + item + (last ? 0 : more_chars) > layout.room) {", "if (used + item > layout.room) {"),
 ("neighbours", "src/codepages/page_neighbours.cpp", "(void)add_number(out, match.differences - shown);", "(void)add_number(out, match.differences - shown - 1);"),
 ("neighbours", "src/codepages/page_neighbours.cpp", "            used += item;\n", ""),
 ("neighbours", "src/codepages/page_neighbours.cpp", "constexpr std::size_t value_chars(std::uint16_t u) { return u == 0 ? sizeof \"undefined\" - 1 : 6; }", "constexpr std::size_t value_chars(std::uint16_t u) { return u == 0 ? 6 : 6; }"),
 ("neighbours", "src/codepages/page_neighbours.cpp", "        out.add(\"undefined\");", "        out.add(\"0x0000\");"),
 ("neighbours", "src/codepages/page_neighbours.cpp", "used += add_text(out, match.differences == 1 ? \" code from \" : \" codes from \");", "used += add_text(out, \" codes from \");"),
 ("neighbours", "src/mapcheck/check_wording.cpp", "    if (is_known_page())\n        report_neighbours(facts_.page.values, text, to);\n", ""),
 ("neighbours", "src/mapcheck/check_wording.cpp", "return file.aligned && file.wrong_values + file.zero_bytes == 0 && file.lone_crs == 0", "return file.aligned && file.wrong_values == 0 && file.lone_crs == 0"),
 ("neighbours", "src/mapcheck/check_wording.cpp", "    if (differing == 0)\n        report_neighbours(table, text, to);\n", "    report_neighbours(table, text, to);\n"),
 ("neighbours", "src/mapcheck/check_wording.cpp", "tell_neighbours(table, {\" \", \"; \", max_note_chars}, page, notes);", "tell_neighbours(table, {\" \", \"; \", max_note_chars + 8}, page, notes);"),
 ("neighbours", "src/tbl2map/identification.cpp", "tell_neighbours(values, {\"\\n    \", \"\\n    \", SIZE_MAX}, page, lines);", "tell_neighbours(values, {\" \", \"; \", SIZE_MAX}, page, lines);"),
 ("named", "src/mapcheck/plain_check.cpp", "    if (plan.sound())\n        tell_page_named(checker, result.form, 0, report);", "    tell_page_named(checker, result.form, 0, report);"),
 ("named", "src/mapcheck/plain_check.cpp", "        tell_page_named(checker, result.form, 0, report);", "        tell_page_named(checker, result.form, 0xFFFD, report);"),
 ("fill", "src/mapcheck/fill_repair.cpp", "            result.status = fill_status::read_failed;\n            result.error", "            result.status = fill_status::open_failed;\n            result.error"),
 ("named", "src/mapcheck/plain_check.cpp", "    if (result.form.read_notation() == notation::none)\n        return result;\n", ""),
 ("named", "src/mapcheck/mapcheck.cpp", "    if (regular) {\n        repair_files_named files(name, fill);", "    if (true) {\n        repair_files_named files(name, fill);"),
 ("named", "src/mapcheck/mapcheck.cpp", "report_failure(program, named.status == fill_status::open_failed ? \"open\" : \"read\", name, named.error);", "report_failure(program, \"read\", name, named.error);"),
 ("named", "src/mapcheck/mapcheck.cpp", "            return status_trouble;\n        }\n    }\n    // A report on standard output", "        }\n    }\n    // A report on standard output"),
 ("sources", "src/codepages/code_pages.cpp", "copy_text(page.at(page.record.source), source);", "copy_text(page.at(page.record.file_name), source);"),
 ("sources", "src/tbl2map/mapping_listing.cpp", "if (!first && column + 1 + size > heading_width) {", "if (!first && column + 1 + size >= heading_width) {"),
 ("sources", "src/tbl2map/mapping_listing.cpp", "        if (more)\n            name[size++] = ',';\n", ""),
 ("sources", "src/tbl2map/mapping_listing.cpp", "add_heading_word(out, name.data(), size, column, i == 0);", "add_heading_word(out, name.data(), size, column, false);"),
 ("sources", "src/tbl2map/mapping_listing.cpp", "    column = sizeof \"# From tbl2map's code pages, made from\" - 1;", "    column = sizeof \"# From tbl2map's code pages, made from\";"),
 ("identify", "src/tbl2map/identification.cpp", "constexpr std::size_t weighed = 4;", "constexpr std::size_t weighed = 3;"),
 ("identify", "src/tbl2map/identification.cpp", "        tell_neighbours(values, {\"\\n    \", \"\\n    \", SIZE_MAX}, page, lines);\n", ""),
 ("identify", "src/tbl2map/identification.cpp", "    for (std::size_t i = 0; i < told; ++i) {", "    for (std::size_t i = 1; i < told; ++i) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "    if (lead < 0x80) {", "    if (lead <= 0x80) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "    if (first == end && passing_)\n        put(\"#\");\n", ""),
 ("notations", "src/mapcheck/notation_reader.cpp", "} else if (lead >= 0xC2 && lead <= 0xDF) {", "} else if (lead >= 0xC0 && lead <= 0xDF) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "if ((trail == 2 && value < 0x800) || (trail == 3 && value < 0x10000) || (value", "if ((trail == 2 && value < 0x800) || (value"),
 ("notations", "src/mapcheck/notation_reader.cpp", "    if (value != 0 || code == 0) {", "    if (value != 0) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "if (content && page_seen_ && tcl_rows_ < 16) {", "if (content && page_seen_ && tcl_rows_ <= 16) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "const bool one_way = e.precision == 1 || e.precision == 2 || e.precision == 4;", "const bool one_way = e.precision == 1 || e.precision == 4;"),
 ("readers", "src/mapcheck/notation_reader.cpp", "const bool one_way = e.precision == 1 || e.precision == 2 || e.precision == 4;", "const bool one_way = e.precision == 1 || e.precision == 2;"),
 ("readers", "src/mapcheck/notation_reader.cpp", "            from -= base == 8 ? 1 : 0;\n", ""),
 ("readers", "src/mapcheck/notation_reader.cpp", "            fewest = 1;", "            fewest = 0;"),
 ("readers", "src/mapcheck/notation_reader.cpp", "i - from < (base == 16 ? 2U : 3U)", "i - from < (base == 16 ? 2U : 4U)"),
 ("readers", "src/mapcheck/notation_reader.cpp", "        if (byte > 0xFF) {", "        if (byte > 0x100) {"),
 ("readers", "src/mapcheck/notation_reader.cpp", "text[at + 1] <= '4' && (at + 2 == end || is_blank(text[at + 2]))", "text[at + 1] <= '3' && (at + 2 == end || is_blank(text[at + 2]))"),
 ("readers", "src/mapcheck/notation_reader.cpp", "text[at + 1] <= '4' && (at + 2 == end || is_blank(text[at + 2]))", "text[at + 1] <= '4'"),
 ("readers", "src/mapcheck/notation_reader.cpp", "int value_digits(std::uint32_t value) { return value > 0xFFFFFF ? 8 :", "int value_digits(std::uint32_t value) { return value > 0xFFFFFF ? 6 :"),
 ("readers", "src/mapcheck/notation_reader.cpp", "(value >= 0xD800 && value <= 0xDFFF)", "(value > 0xD800 && value <= 0xDFFF)"),
 ("readers", "src/mapcheck/notation_reader.cpp", "        || value > 0x10FFFF)", "        || value > 0x110000)"),
 ("readers", "src/mapcheck/notation_reader.cpp", "    if (i >= end || text[i] != '\\'' || (i + 1 < end && text[i + 1] != ' ' && text[i + 1] != '\\t'))", "    if (i >= end || text[i] != '\\'' || (i + 1 < end && text[i + 1] != ' '))"),
 ("readers", "src/mapcheck/notation_reader.cpp", "    ++lines_;\n    line_end_ = head_size_;", "    line_end_ = head_size_;"),
 ("readers", "src/mapcheck/notation_reader.cpp", "if (entry && e.fault == notation_fault::none && e.range && e.byte_count == 1)", "if (entry && e.fault == notation_fault::none && e.range && e.byte_count == 2)"),
 ("readers", "src/mapcheck/notation_reader.cpp", "} else if (in_map_ && !entry && first < end && text[first] != '%'", "} else if (!entry && first < end && text[first] != '%'"),
 ("readers", "src/mapcheck/notation_reader.cpp", "        return last - first == 1;", "        return true;"),
 ("readers", "src/mapcheck/notation_reader.cpp", "    if (at != first + 4 || at == last || !is_blank(text[at]))", "    if (at < first + 3 || at == last || !is_blank(text[at]))"),
 ("readers", "src/mapcheck/notation_reader.cpp", "const bool content = (first < end || passing_) && (first == end || text[first] != '#');", "const bool content = first < end && text[first] != '#';"),
 ("readers", "src/mapcheck/notation_reader.cpp", "        if ((seen & bit) != 0)", "        if ((seen & bit) != 0 && number != 0)"),
 ("readers", "src/mapcheck/notation_reader.cpp", "    if (page_seen_ && tcl_rows_ < 16)", "    if (page_seen_ && tcl_rows_ < 15)"),
 ("readers", "src/mapcheck/mapping_check.cpp", "        refuse(mended.unread_line(), refusal::notation_unread);", "        refuse(mended.unread_line() + 1, refusal::notation_unread);"),
 ("readers", "src/mapcheck/mapping_check.cpp", "        if (file.hex_values == 0 && !resembles(page.nearest, page.values))", "        if (!resembles(page.nearest, page.values))"),
 ("readers", "src/mapcheck/check_wording.cpp", "        if (page.decimal_nearest.differences > 0)", "        if (page.decimal_nearest.differences > 1)"),
 ("readers", "src/mapcheck/check_wording.cpp", "plan.form.read_notation() == notation::ucm_charmap\n", "plan.form.read_notation() == notation::glibc_charmap\n"),
 ("readers", "src/mapcheck/check_wording.cpp", "    if (plan.why_not != refusal::notation_unread)\n        return;\n", ""),
 ("readers", "src/mapcheck/plain_check.cpp", "    report_unread(checker.plan(), report);\n", ""),
 ("csv", "src/mapcheck/notation_reader.cpp", "            put_hex(code, code > 0xFF ? value_digits(code) : 2);", "            put_hex(code, 2);"),
 ("csv", "src/mapcheck/mapping_check.cpp", "    plan_.unread_field = field_text(mended.unread_field());\n", ""),
 ("csv", "src/mapcheck/check_wording.cpp", "            decimal = decimal * 10 + static_cast<std::uint32_t>(*c - '0');", "            decimal = decimal * 16 + static_cast<std::uint32_t>(*c - '0');"),
 ("imports", "src/mapcheck/check_wording.cpp", "        text.number(max_import_depth).add(\" imports, deeper than --fill follows\");", "        text.number(max_import_depth - 1).add(\" imports, deeper than --fill follows\");"),
 ("csv", "src/mapcheck/notation_reader.cpp", "(text[at] == ',' || text[at] == ';') && (separator == 0 || text[at] == separator)", "(text[at] == ',' || text[at] == ';')"),
 ("csv", "src/mapcheck/notation_reader.cpp", "(text[at] == ',' || text[at] == ';') && (separator == 0", "(text[at] == ',') && (separator == 0"),
 ("csv", "src/mapcheck/notation_reader.cpp", "            f.cut = f.cut || (k < 2 && close + 1 != to);", "            f.cut = f.cut || (k < 1 && close + 1 != to);"),
 ("csv", "src/mapcheck/notation_reader.cpp", "            while (k == 1 && to > from && is_blank(text[to - 1]))", "            while (k == 3 && to > from && is_blank(text[to - 1]))"),
 ("csv", "src/mapcheck/notation_reader.cpp", "        while (to > from && is_blank(text[to - 1]))\n            --to;\n        if (from < to", "        if (from < to"),
 ("csv", "src/mapcheck/notation_reader.cpp", "            f.separated = true;", "            f.separated = k == 1;"),
 ("csv", "src/mapcheck/notation_reader.cpp", "    const bool prefixed = size > 2\n", "    const bool prefixed = size > 3\n"),
 ("csv", "src/mapcheck/notation_reader.cpp", "|| (value && (digits[0] | 0x20) == 'u' && digits[1] == '+'));", "|| (value && digits[0] == 'U' && digits[1] == '+'));"),
 ("csv", "src/mapcheck/notation_reader.cpp", "    bool digit = value || prefixed || size <= 2;", "    bool digit = true;"),
 ("csv", "src/mapcheck/notation_reader.cpp", "    if (size == 0 || size > 8)\n        return n;", "    if (size == 0 || size > 9)\n        return n;"),
 ("csv", "src/mapcheck/notation_reader.cpp", "    bool two_ways() const { return kind == bare && !letter && hex > 9; }", "    bool two_ways() const { return kind == bare && !letter && hex > 0x10; }"),
 ("csv", "src/mapcheck/notation_reader.cpp", "            n = n * 10 + (hex >> shift & 0xF);", "            n = n * 16 + (hex >> shift & 0xF);"),
 ("csv", "src/mapcheck/notation_reader.cpp", "(!code.letter && code.hex - 0x100 <= 0x155)", "(!code.letter && code.hex - 0x100 <= 0x156)"),
 ("csv", "src/mapcheck/notation_reader.cpp", "csv_hex_code_ == csv_decimal_code_ ? 0 : csv_hex_code_ ? 16 : 10", "csv_hex_code_ ? 16 : csv_decimal_code_ ? 10 : 0"),
 ("csv", "src/mapcheck/notation_reader.cpp", "    layout.code_base = code_data != 0 ? code_data : value_data;", "    layout.code_base = code_data;"),
 ("csv", "src/mapcheck/notation_reader.cpp", ": value_data != 0 ? value_data : layout.code_base;", ": value_data;"),
 ("csv", "src/mapcheck/notation_reader.cpp", "    csv_prefixed_value_ = csv_prefixed_value_ || value.kind == csv_number::prefixed;", ""),
 ("csv", "src/mapcheck/notation_reader.cpp", "    const std::size_t end = size < notation_source::head_room ? size : notation_source::head_room;", "    const std::size_t end = size;"),
 ("csv", "src/mapcheck/notation_reader.cpp", "        if (at == end || (text[at] != ',' && text[at] != ';'))\n            return;", "        if (at == end || text[at] != ',')\n            return;"),
 ("csv", "src/mapcheck/notation_reader.cpp", "    if (at < end && text[at] != '\"') {\n        while", "    if (at < end) {\n        while"),
 ("csv", "src/mapcheck/notation_reader.cpp", "    if (n.kind == csv_number::none || (!prefixed && base == csv_layout::prefixed))", "    if (n.kind == csv_number::none)"),
 ("csv", "src/mapcheck/notation_reader.cpp", "    if (base == 10 || (!value && n.hex > 0xFF)) {", "    if (base == 10) {"),
 ("csv", "src/mapcheck/notation_reader.cpp", "    if (!n.two_ways() || base == 16)\n", "    if (!n.two_ways())\n"),
 ("csv", "src/mapcheck/notation_reader.cpp", "    if (!f.cut && (code_field.kind == csv_number::none || (code_field.kind == csv_number::bare && !f.separated))) {", "    if (!f.cut && code_field.kind == csv_number::none) {"),
 ("csv", "src/mapcheck/notation_reader.cpp", "                put_hex(value, value_digits(value));", "                put(text + f.from[1], value_end - f.from[1]);"),
 ("csv", "src/mapcheck/notation_reader.cpp", "    if (fault_ == notation_fault::none && why >= notation_fault::csv_code_two_ways) {", "    if (fault_ == notation_fault::none && why > notation_fault::csv_code_two_ways) {"),
 ("readers", "src/mapcheck/notation_reader.cpp", "while (digits < 8 && code >> (digits * 4) != 0)", "while (digits < 8 && code >> (digits * 8) != 0)"),
 ("readers", "src/mapcheck/notation_reader.cpp", "                code = code * 10 + (text[i] - '0');", "                code = code * 16 + (text[i] - '0');"),
 ("notations", "src/mapcheck/notation_reader.cpp", "    if (starts(text, first, end, irreversible))\n        first += sizeof irreversible - 1;\n", ""),
 ("notations", "src/mapcheck/notation_reader.cpp", "        if (e.value_count > 1) {", "        if (e.value_count > 2) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "    passing_ = !head_whole_ && head_size_ == head_.size();", "    passing_ = false;"),
 ("notations", "src/mapcheck/notation_reader.cpp", "    if (head_size_ == 0 || in_.error() != 0)", "    if (head_size_ == 0)"),
 ("notations", "src/mapcheck/notation_reader.cpp", "        if (first + e.rest < end || passing_) {", "        if (first + e.rest < end) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "    const bool named = e.value_count == 0 && end > 0 && text[0] == '<';", "    const bool named = false;"),
 ("evidence", "src/mapcheck/notation_reader.cpp", "if (quoted_lines_ > 0 && quoted_lines_ * 2 > content_lines_)", "if (quoted_lines_ > 0 && quoted_lines_ * 2 >= content_lines_)"),
 ("evidence", "src/mapcheck/notation_reader.cpp", "if ((charmap_marker_ && charmap_lines > 0) || charmap_lines * 2 > content_lines_)", "if ((charmap_marker_ && charmap_lines > 0) || charmap_lines * 2 >= content_lines_)"),
 ("evidence", "src/mapcheck/notation_reader.cpp", "return ucm_lines_ > glibc_lines_ ?", "return ucm_lines_ >= glibc_lines_ ?"),
 ("evidence", "src/mapcheck/notation_reader.cpp", "    if (tcl_header_ && tcl_rows_ > 0)", "    if (tcl_header_)"),
 ("evidence", "src/mapcheck/notation_reader.cpp", "if (csv_lines_ > 0 && csv_lines_ * 2 > content_lines_)", "if (csv_lines_ > 0 && csv_lines_ * 2 >= content_lines_)"),
 ("evidence", "src/mapcheck/mapping_check.cpp", "    if (!file.exclusive() && !(file.aligned && file.wrong_values == 0))", "    if (!file.exclusive())"),
 ("mends", "src/mapcheck/mapping_check.cpp", "            if (text[scan.second.end] == '+')", "            if (text[scan.second.end] == '-')"),
 ("mends", "src/mapcheck/mapping_check.cpp", "    } else if (file.missing_codes > max_invented_codes && !plan_.whole_page) {", "    } else if (file.missing_codes > max_invented_codes) {"),
 ("mends", "src/mapcheck/mapping_check.cpp", "const bool whole_page = plan_.whole_page || whole_page_notation(in);", "const bool whole_page = plan_.whole_page;"),
 ("mends", "src/mapcheck/check_findings.hpp", "= decimal_looking > 0 && decimal_high <= 127 && decimal_hex_values == decimal_looking;", "= decimal_looking > 0 && decimal_high < 127 && decimal_hex_values == decimal_looking;"),
 ("mends", "src/mapcheck/mapping_check.cpp", "            if (scan.second.outcome == field_outcome::read && v + 1 < text_size && text[v] == '0'", "            if (v + 1 < text_size && text[v] == '0'"),
 ("fill", "src/mapcheck/fill_repair.cpp", "open_again(files, repair_files::reading::mended_check, result);", "open_again(files, repair_files::reading::repair, result);"),
 ("fill", "src/mapcheck/fill_repair.cpp", "            result.error = checker.read_error();\n            result.failed_path", "            result.failed_path"),
 ("fill", "src/mapcheck/fill_repair.cpp", "        else if (read || !spliced)\n            return true;", "        else\n            return true;"),
 ("fill", "src/mapcheck/fill_repair.cpp", "        report_refusal(plan, report, &where);\n", ""),
 ("fill", "src/mapcheck/fill_repair.cpp", "    for (std::size_t i = 0; i < result.form.size(); ++i)\n        report_form(result.form[i], report);\n", ""),
 ("fill", "src/mapcheck/fill_repair.cpp", "        report_form(result.form[i], report);\n", ""),
 ("fill", "src/mapcheck/fill_repair.cpp", "    report_invented(plan, fill, report);\n", ""),
 ("fill", "src/mapcheck/fill_repair.cpp", "        result.status = fill_status::output_failed;", "        result.status = fill_status::open_failed;"),
 ("fill", "src/mapcheck/fill_repair.cpp", "    if (!result.written.holds)\n        result.status = fill_status::not_written;\n", ""),
 ("fill", "src/mapcheck/mapping_check.cpp", "    read_error_ = 0;\n    facts_.page.named = named;", "    read_error_ = 0;"),
 ("fill", "src/mapcheck/mapping_check.cpp", "    renew(plan_);\n", ""),
 ("fill", "src/mapcheck/fill_repair.cpp", "return written.changed ? \"the file changed", "return !written.changed ? \"the file changed"),
 ("fill", "src/mapcheck/mapcheck.cpp", "    if (const int error = files.commit()) {", "    if (const int error = 0) {"),
 ("toolkit", "src/text/text_tools.hpp", "    if (c >= 'a' && c <= 'f')", "    if (c >= 'a' && c <= 'e')"),
 ("toolkit", "src/text/text_tools.hpp", "constexpr bool is_hex_letter(unsigned c) { return hex_value(c) >= 10; }", "constexpr bool is_hex_letter(unsigned c) { return hex_value(c) > 10; }"),
 ("toolkit", "src/text/text_tools.hpp", "return more > 0xFFFFFFFF ? 0xFFFFFFFF", "return more >= 0xFFFFFFFF ? 0xFFFFFFFE"),
 ("toolkit", "src/text/text_tools.hpp", "    if (digits == 0)\n        return false;\n", ""),
 ("toolkit", "src/text/text_tools.hpp", "    } while (n != 0);", "    } while (n > 9);"),
 ("toolkit", "src/text/text_tools.hpp", "return c == '/' || c == '\\\\' || c == ':';", "return c == '/' || c == '\\\\';"),
 ("toolkit", "src/text/text_tools.hpp", "    if (size < utf8_byte_order_mark.size())", "    if (size <= utf8_byte_order_mark.size())"),
 ("toolkit", "src/text/text_tools.hpp", "return (code > 0xFF ? 6 : 4) + 1 + (has_value ? 7 : 0);", "return (code > 0xFF ? 6 : 4) + 1 + (has_value ? 6 : 0);"),
 ("toolkit", "src/text/text_tools.cpp", "    while (shown > min_digits && (n >> ((shown - 1) * 4)) == 0)", "    while (shown >= min_digits && (n >> ((shown - 1) * 4)) == 0)"),
 ("toolkit", "src/text/text_tools.cpp", "    if (code < 0x800) {", "    if (code <= 0x800) {"),
 ("toolkit", "src/text/text_tools.cpp", "    if (with_comment)\n        out[size++] = '\\t';\n", ""),
 ("toolkit", "src/text/text_tools.cpp", "std::size_t size = write_hex(code & 0xFFFF, code > 0xFF ? 4 : 2, out);", "std::size_t size = write_hex(code & 0xFFFF, code >= 0xFF ? 4 : 2, out);"),
 ("mends", "src/mapcheck/mended_form.cpp", "    return start[0] != 0 ? text_form::utf16_le : text_form::utf16_be;", "    return text_form::utf16_be;"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "    if (pending_cr_ && c != line_feed)\n        lone();", "    if (pending_cr_ && c != line_feed && c != end_of_file_mark)\n        lone();"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "    if (pending_cr_)\n        lone();\n    pending_cr_ = false;\n}", "    pending_cr_ = false;\n}"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "    if (line == last_line_)\n        return;", ""),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "            take(*p++);\n            counted = p;\n            continue;", "            pending_cr_ = false;\n            ++p;\n            counted = p;\n            continue;"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "    if (listed_ < lone_cr_at_.size())\n        lone_cr_at_[listed_++] = line;", "    if (listed_ + 1 < lone_cr_at_.size())\n        lone_cr_at_[listed_++] = line;"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "    const unsigned char* const limit = mark != nullptr ? static_cast<const unsigned char*>(mark) : end;", "    const unsigned char* const limit = end;"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "    count_lines(counted, p);\n    if (p < end)\n        take(*p);", "    count_lines(counted, p);"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "            count_lines(counted, p);\n            take(*p++);", "            take(*p++);"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "    count_lines(counted, p);\n    if (p < end)", "    if (p < end)"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "const unsigned lone = crs & ~lfs;", "const unsigned lone = crs;"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "round < 255 && end - p >= 16", "round < 256 && end - p >= 16"),
 ("chart", "src/tbl2map/html_chart.cpp", "count % 16 != 0 || (other != nullptr && other->count != one.count);", "count % 16 != 0;"),
 ("writer", "src/converter.cpp", "    if (!out.failed()) {\n        while", "    if (true) {\n        while"),
 ("reader", "src/mapping_reader.cpp", "    while (buffer[ind] != 0 && buffer[ind] != comment_mark)\n        ++ind;", "    while (buffer[ind] != 0)\n        ++ind;"),
 ("reader", "src/mapping_reader.cpp", "    scan.comment = buffer[ind] == comment_mark;", "    scan.comment = false;"),
 ("reader", "src/mapping_reader.cpp", "return found < limit ? found : limit;", "return found;"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(bytes, lf));", "sums = _mm_add_epi8(sums, _mm_cmpeq_epi8(bytes, lf));"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "+ static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));", ";"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "zero_seen_ = std::memchr(data + i, 0, got.count - i) != nullptr;", "zero_seen_ = std::memchr(data + i + 1, 0, got.count - i - 1) != nullptr;"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "zero_seen_ = std::memchr(data + i, 0, got.count - i) != nullptr;", "zero_seen_ = std::memchr(data + i, 0, got.count - i - 1) != nullptr;"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "        zero_seen_ = zero_seen_ || c == 0;\n", ""),
 ("seen", "src/mapcheck/mapping_check.cpp", "    if (zero_read)\n        check_zero_byte(buffer, size);", "    if (false)\n        check_zero_byte(buffer, size);"),
 ("evidence", "src/mapcheck/notation_reader.cpp", "    if (c < '0' || c > '9')\n        return;", "    if (c < '1' || c > '9')\n        return;"),
 ("evidence", "src/mapcheck/notation_reader.cpp", "    if (tcl_header_) {\n        std::size_t last", "    if (!tcl_header_) {\n        std::size_t last"),
 ("evidence", "src/mapcheck/notation_reader.cpp", "    if (c == '<') {\n        if (starts(text, 0, size, \"<code_set_name>\"))", "    if (c == '<' && size > 16) {\n        if (starts(text, 0, size, \"<code_set_name>\"))"),
 ("reader", "src/mapcheck/byte_reader.hpp", "                    buffer_[i - pos_] = buffer_[i];", "                    buffer_[i] = buffer_[i];"),
 ("reader", "src/mapcheck/byte_reader.hpp", "            if (got.error != 0)\n                error_ = got.error;", "            if (got.error != 0)\n                ended_ = true;"),
 ("reader", "src/mapcheck/byte_reader.hpp", "        while (end_ - pos_ < count) {", "        while (end_ - pos_ < 1) {"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "    if (start_[0] == 0xEF && start_[1] == 0xBB && start_[2] == 0xBF)\n        return {start_[3], start_[4]};", "    if (start_[0] == 0xEF && start_[1] == 0xBB)\n        return {start_[3], start_[4]};"),
 ("seen", "src/mapcheck/mapping_check.cpp", "if (!file.cr_only && mark_.seen_line_feed && sniffed.lone_crs() > 0) {", "if (!file.cr_only && sniffed.lone_crs() > 0) {"),
 ("seen", "src/mapcheck/mapping_check.hpp", "file.zero_bytes == 0 && file.lone_crs == 0 && file.hold.held();", "file.zero_bytes == 0 && file.hold.held();"),
 ("seen", "src/mapcheck/mapping_check.cpp", "(cut_line.entry && (cut_line.code != whole_line.code || cut_line.meant != whole_line.meant))", "(cut_line.entry && cut_line.code != whole_line.code)"),
 ("seen", "src/mapcheck/mapping_check.cpp", "        if (zero_byte_changes(text, n, 0, cut_line, whole_line)) {", "        if (false) {"),
 ("seen", "src/mapcheck/mapping_check.cpp", "        if (buffer[i] != 0)\n            whole[n++] = buffer[i];", "        if (buffer[i] != 0 || i > cut)\n            whole[n++] = buffer[i];"),
 ("seen", "src/mapcheck/mapping_check.cpp", "    if (scan.comment || scan.text_size < end) {", "    if (scan.comment) {"),
 ("seen", "src/mapcheck/mapping_check.cpp", "        if (first_cause)\n            plan_.blocking_value = u_plus;", "        plan_.blocking_value = u_plus;"),
 ("seen", "src/mapcheck/mapping_check.cpp", "number = number > 0x10FFFF ? 0x110000 : number;", "number = number > 0x10FFFF ? 0x10FFFF : number;"),
 ("seen", "src/text/text_tools.hpp", "    return more > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<std::uint32_t>(more);", "    return static_cast<std::uint32_t>(more);"),
 ("digest", "src/mapcheck/mapping_check.cpp", "    plan_.changed = (file != nullptr ? file->print() : raw.print()) != first;", "    plan_.changed = false;"),
 ("digest", "src/mapcheck/mapping_repair.cpp", "    digesting_source again(original, plan.print.length);\n    text_form_source", "    digesting_source again(original);\n    text_form_source"),
 ("digest", "src/mapcheck/mapping_repair.cpp", "&& (plan.changed || again.overran()", "&& (again.overran()"),
 ("mends", "src/mapcheck/mapping_check.cpp", "    if (mended.odd_byte())\n        refuse(0, refusal::utf16_odd_byte);\n    else if", "    if"),
 ("mends", "src/mapcheck/mapping_check.cpp", "        refuse(mended.first_lone_surrogate_line(), refusal::utf16_lone_surrogate);", "        refuse(0, refusal::utf16_lone_surrogate);"),
 ("forms", "src/mapcheck/mended_form.cpp", "if (file.cr_only || file.lone_crs > 0)", "if (file.cr_only)"),
 ("forms", "src/mapcheck/mended_form.cpp", "        if (start[0] == 0xEF && start[1] == 0xBB && (file.after_utf8_mark[0] != 0 || file.after_utf8_mark[1] != 0))\n            start = file.after_utf8_mark;", ""),
 ("forms", "src/mapcheck/text_form.cpp", "if (in_.fill(mark_size) &&", "if (in_.fill(1) &&"),
 ("forms", "src/mapcheck/text_form.cpp", "    // A lead surrogate at the very end has no pair.\n    if (lead_ != 0) {\n        lead_ = 0;\n        lone_surrogate();\n    }", ""),
 ("forms", "src/mapcheck/text_form.cpp", "    case text_form::cr_line_ends:\n        return 1;", "    case text_form::cr_line_ends:\n        return 3;"),
 ("forms", "src/mapcheck/mended_form.cpp", "    if (file.utf16) {", "    if (file.utf16 && !file.cr_only) {"),
 ("forms", "src/mapcheck/mended_form.cpp", "if (decimal != text_form::as_is && facts.of(finding_kind::byte_order_mark).count > 0)", "if (false)"),
 ("mends", "src/mapcheck/text_form.cpp", "        case 2:\n            drop_mark_ = true;", "        case 2:\n            drop_mark_ = false;"),
 ("mends", "src/mapcheck/text_form.cpp", "    if (cr_)\n        put_cr_form(c);", "    if (cr_ && encoding_ == text_form::as_is)\n        put_cr_form(c);"),
 ("mends", "src/mapcheck/text_form.cpp", "        put_after_line_ends(carriage_return);\n        put_after_line_ends(line_feed);\n        return true;", "        put_after_line_ends(carriage_return);\n        return true;"),
 ("mends", "src/mapcheck/text_form.cpp", "    if (notation_of_forms_ == notation::none || feeding_notation_)", "    if (notation_of_forms_ == notation::none)"),
 ("mends", "src/mapcheck/text_form.cpp", "            if (notation_of(form) == notation::none)\n                numbers_ = form;", "            if (notation_of(form) == notation::none)\n                numbers_ = text_form::as_is;"),
 ("fill", "src/mapcheck/fill_repair.cpp", "        const bool more = result.form.can_add(next);", "        const bool more = result.form.size() == 0 && result.form.can_add(next);"),
 ("fill", "src/mapcheck/fill_repair.cpp", "new_splice(file, files, read ? nullptr : report, &prints_storage)", "new_splice(file, files, report, &prints_storage)"),
 ("imports", "src/mapcheck/mapping_check.cpp", "const file_print first = plan_.read_again ? plan_.first_print : plan_.print;", "const file_print first = plan_.print;"),
 ("seen", "src/mapcheck/mapping_check.cpp", "        m.meant = static_cast<std::uint16_t>(u_plus);", "        m.meant = m.value;"),
 ("seen", "src/mapcheck/mapping_check.cpp", "const std::size_t from = line_.number == 1 && line_.pieces == 0 && begins_with_utf8_mark(buffer.data(), size)", "const std::size_t from = line_.number == 0 && begins_with_utf8_mark(buffer.data(), size)"),
 ("seen", "src/mapcheck/mapping_check.cpp", "    f.error = from == 0;", "    f.error = true;"),
 ("seen", "src/mapcheck/mapping_check.cpp", "    facts_.file.zero_bytes += from == 0 ? 1 : 0;", "    ++facts_.file.zero_bytes;"),
 ("seen", "src/mapcheck/mapping_check.cpp", "    else if (text[at] == '<')\n        (void)read_hinted(text.data(), at, scan.text_size, m.meant);", ""),
 ("forms", "src/mapcheck/text_form.cpp", "        value_next_ = !in_value_\n            &&", "        value_next_ ="),
 ("forms", "src/mapcheck/text_form.cpp", "        value_next_ = value_next_ && digit;", "        value_next_ = value_next_ || digit;"),
 ("forms", "src/mapcheck/text_form.cpp", "        number_ = more > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<std::uint32_t>(more);", "        number_ = static_cast<std::uint32_t>(more);"),
 ("forms", "src/mapcheck/text_form.cpp", "    } else if (c != ' ' && c != '\\t' && c != carriage_return && c != '\\v' && c != '\\f') {\n        line_start_ = false;\n        value_next_ = false;", "    } else if (c != ' ' && c != '\\t' && c != carriage_return && c != '\\v' && c != '\\f') {\n        line_start_ = false;"),
 ("wording", "src/mapcheck/check_wording.cpp", "            text.number(rest).add(rest == 1 ? more.one : more.many);", "            text.number(rest).add(more.many);"),
 ("wording", "src/mapcheck/check_wording.cpp", "        if (plan.lone_surrogates == 1)", "        if (plan.lone_surrogates <= 2)"),
 ("wording", "src/mapcheck/check_wording.cpp", "    const line_count wrong = file.wrong_values + file.zero_bytes;", "    const line_count wrong = file.wrong_values;"),
 ("wording", "src/mapcheck/check_wording.cpp", "                 \"them as hexadecimal\");\n        if (facts_.repair != refusal::decimal_ambiguous)", "                 \"them as hexadecimal\");\n        if (true)"),
 ("options", "src/command_line.cpp", "    next = {option.id, value, word};\n    return true;\n}", "    next = {option.id, value, value};\n    return true;\n}"),
 ("options", "src/command_line.cpp", "                if (*rest == 0)\n                    return take_value(option, nullptr, spelling, next);", "                if (*rest == 0 && option.value != option_rule::value_kind::optional)\n                    return take_value(option, nullptr, spelling, next);"),
 ("options", "src/mapcheck/mapcheck.cpp", "    else if (fill.wanted && report_to_stdout && fill.output == nullptr)", "    else if (fill.wanted && report_to_stdout)"),
 ("options", "src/tbl2map/tbl2map.cpp", "            .add(\": --identify tells on standard output, not in a file (-o)\\n\")\n            .send();\n        return status_trouble;", "            .add(\": --identify tells on standard output, not in a file (-o)\\n\")\n            .send();\n        return status_failed;"),
 ("check", "src/code_table.hpp", "        if (bytes[i] != table_header[i])", "        if (bytes[i] != table_header[i] && i > 0)"),
 ("text", "src/tbl2map/listing_text.cpp", "        out.add(\"nothing (undefined)\");", "        out.add(\"0x0000 (undefined)\");"),
 ("listing", "src/tbl2map/mapping_listing.cpp", "    std::size_t column = 8;", "    std::size_t column = 9;"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "        add_padded(out, file.data(), column, 34);", "        add_padded(out, file.data(), column, 33);"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "        out.add(i > 0 ? \", \" : \" \").add(name.data());\n    out.add(\"\\n\");", "        out.add(i > 0 ? \",\" : \" \").add(name.data());\n    out.add(\"\\n\");"),
 ("chart", "src/tbl2map/code_chart.cpp", "std::max<std::size_t>((entries + 15) / 16, aligned_entries / 16);", "std::max<std::size_t>(entries / 16, aligned_entries / 16);"),
 ("chart", "src/tbl2map/code_chart.cpp", "                byte = static_cast<char>(first_table_code + k);", "                byte = static_cast<char>(first_table_code + k + 1);"),
 ("chart", "src/tbl2map/code_chart.cpp", "        for (std::size_t rest = label; rest > 0 || size == 0; rest >>= 4)", "        for (std::size_t rest = label; rest > 0xF || size == 0; rest >>= 4)"),
 ("identify", "src/tbl2map/identification.cpp", "        add_count(out, entries, \"entry\", \"entries\");\n        out.add(\", not 128", "        add_count(out, entries, \"entries\", \"entries\");\n        out.add(\", not 128"),
 ("identify", "src/tbl2map/identification.cpp", "            add_number(out, differences - listed);", "            add_number(out, differences - listed + 1);"),
 ("identify", "src/tbl2map/identification.cpp", "    if (!holds_values(values)) {\n        out.add(\": every entry", "    if (!holds_values(values) && nearest[0].differences > nearest_within) {\n        out.add(\": every entry"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "    if (check == table_check::ok && size > max_table_size) {", "    if (check == table_check::ok && size >= max_table_size) {"),
 ("pages", "src/codepages/code_pages.cpp", "    const std::size_t within = 1 + wanted_size / 4;", "    const std::size_t within = 1 + wanted_size / 3;"),
 ("pages", "src/codepages/code_pages.cpp", "    const std::size_t within = 1 + wanted_size / 4;", "    const std::size_t within = wanted_size / 4;"),
 ("pages", "src/codepages/code_pages.cpp", "        while (at > 0 && nearest[at - 1].distance > best) {", "        while (at > 0 && nearest[at - 1].distance >= best) {"),
 ("pages", "src/codepages/code_pages.cpp", "            row[j] = std::min({above + 1, row[j - 1] + 1, changed});", "            row[j] = std::min({above + 1, row[j - 1] + 1, changed + 1});"),
 ("pages", "src/tbl2map/tbl2map.cpp", "            text.add(i == 0 ? \": did you mean \" : i + 1 < near ? \", \" : \" or \")", "            text.add(i == 0 ? \": did you mean \" : i < near ? \", \" : \" or \")"),
 ("text", "src/text/text_tools.cpp", "    if (code < 0x80) {\n        out[0]", "    if (code <= 0x80) {\n        out[0]"),
 ("pages", "src/codepages/code_pages.cpp", "    constexpr std::size_t most = 8;", "    constexpr std::size_t most = 2;"),
 ("pages", "src/codepages/code_pages.cpp", "    for (; *text != 0 && n < room; ++text)", "    for (; *text != 0 && n + 1 < room; ++text)"),
 ("pages", "src/codepages/generated/code_page_data.cpp", "    \"LVISCII\\0\"", "    \"EVISCII\\0\""),
 ("pages", "src/codepages/generated/code_page_data.cpp", "    \"dos-850\\0\"", "    \"dos-85o\\0\""),
 ("options", "src/mapcheck/mapcheck.cpp", "            return send_output(program, add_usage(text, usage).add(help)) ? status_aligned : status_trouble;", "            return add_usage(text, usage).add(help).send() == 0 ? status_aligned : status_trouble;"),
 ("options", "src/mapcheck/mapcheck.cpp", "            return send_output(program, text.add(program).add(\" \" MAP2TBL_VERSION \"\\n\")) ? status_aligned\n                                                                                         : status_trouble;", "            return send_output(program, text.add(program).add(\" \" MAP2TBL_VERSION \"\\n\")) ? status_aligned\n                                                                                         : status_wrong;"),
 ("options", "src/tbl2map/tbl2map.cpp", "            return send_output(program, add_usage(text, usage).add(help)) ? status_done : status_failed;", "            return send_output(program, add_usage(text, usage).add(help)) ? status_done : status_trouble;"),
 ("options", "src/tbl2map/tbl2map.cpp", "        case output:\n            output_name = word.value;\n            break;", "        case output:\n            if (output_name == nullptr)\n                output_name = word.value;\n            break;"),
 ("listing", "src/tbl2map/mapping_listing.cpp", "        if (page.values[k] == 0) {\n            add_code(out, first_table_code + k);", "        if (page.values[k] == 0 && k > 0) {\n            add_code(out, first_table_code + k);"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "add(entry_count(*table) == 1 ? \" entry\" : \" entries\");", "add(entry_count(*table) == 0 ? \" entry\" : \" entries\");"),
 ("pages", "src/codepages/code_pages.cpp", "char folded(char c) { return c >= 'A' && c <= 'Z' ?", "char folded(char c) { return c >= 'A' && c < 'Z' ?"),
 ("pages", "src/codepages/code_pages.cpp", "    for (std::size_t at = 0; size > 0 && at + 1 < unheld_names_size;) {", "    for (std::size_t at = 0; size > 0 && at + 1 < unheld_names_size - 8;) {"),
 ("pages", "src/tbl2map/tbl2map.cpp", "    const std::size_t count = ascii_word(name, ascii) ? find_code_pages(ascii.data(), found.data(), shown) : 0;", "    const std::size_t count = (ascii_word(name, ascii), find_code_pages(ascii.data(), found.data(), shown));"),
 ("pages", "src/codepages/code_pages.cpp", "            return i == size && *name == 0;", "            return *name == 0;"),
 ("store", "src/mapcheck/comment_store.cpp", "    if (size > room - used_)\n        return false;\n    char* const to", "    if (size >= room - used_)\n        return false;\n    char* const to"),
 ("store", "src/mapcheck/comment_store.cpp", "    if (size > room - used_)\n        return false;\n    std::memcpy", "    if (size >= room - used_)\n        return false;\n    std::memcpy"),
 ("collect", "src/mapcheck/mapping_check.cpp", "        if (value_read)\n            return false;\n", ""),
 ("collect", "src/mapcheck/mapping_check.cpp", "        line_.value_read = true;\n", ""),
 ("collect", "src/mapcheck/mapping_check.cpp", "    if (line_.pieces == 1 && line_.value_cut)", "    if (line_.pieces > 0 && line_.value_cut)"),
 ("collect", "src/mapcheck/mapping_check.cpp", "gives_entry(code) && mark_.entries++ == 0)", "gives_entry(code) && ++mark_.entries == 0)"),
 ("collect", "src/mapcheck/mapping_check.cpp", "    if (size > 0 && buffer[size - 1] == line_feed)\n        ++line_.number;\n}", "    if (size > 0)\n        ++line_.number;\n}"),
 ("collect", "src/mapcheck/mapping_check.cpp", "                end_line();\n                --line_.number;", "                end_line();"),
 ("wording", "src/mapcheck/check_wording.cpp", ".count(f.count, \"mapping line\", \"mapping lines\")", ".count(f.count, \"mapping lines\", \"mapping lines\")"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (facts_.file.restarted && facts_.file.restart_entries > 0) {", "if (facts_.file.restarted) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "text.add(plan.mended_u_plus == 1 ? \" written U+XXXX is written 0xXXXX\"", "text.add(plan.mended_u_plus <= 2 ? \" written U+XXXX is written 0xXXXX\""),
 ("wording", "src/mapcheck/check_wording.cpp", ".count(plan.dropped_hints, \"value\", \"values\")", ".count(plan.dropped_hints, \"values\", \"values\")"),
 ("wording", "src/mapcheck/check_wording.cpp", "        else if (f.later_entries == 1)", "        else if (f.later_entries <= 1)"),
 ("check", "src/tbl2map/table_check.cpp", "        if (got.count == 0)\n            break;\n        size += got.count;", "        size += got.count;\n        if (got.count == 0 || size + 1 == storage.size())\n            break;"),
 ("check", "src/tbl2map/table_check.cpp", "            return {size, got.error};", "            return {0, got.error};"),
 ("forms", "src/mapcheck/text_form.cpp", "    if (unit >= 0xD800 && unit <= 0xDBFF) {\n        lead_ = unit;", "    if (unit >= 0xD800 && unit <= 0xDBFE) {\n        lead_ = unit;"),
 ("chart", "src/tbl2map/code_chart.cpp", "    add_count(out, entries, \"entry\", \"entries\");", "    add_count(out, entries, \"entries\", \"entries\");"),
 ("writer", "src/table_writer.cpp", "    if (used_ + table_entry_size > buffer_.size())", "    if (used_ + table_entry_size >= buffer_.size())"),
 ("writer", "src/converter.cpp", "                if (out.failed())\n                    break;\n", ""),
 ("digest", "src/mapcheck/file_digest.cpp", "    last.mix(static_cast<std::uint64_t>(length_));", "    last.mix(0);"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "        if (write_error_ != 0)\n            return {0, write_error_};\n        return got;", "        return got;"),
 ("imports", "src/mapcheck/import_splice.cpp", "text[from + n] < 0x7F && text[from + n] != '#')", "text[from + n] < 0x7F)"),
 ("imports", "src/mapcheck/import_splice.cpp", "    if (size > max_import_name)\n", "    if (size > max_import_name + 1)\n"),
 ("imports", "src/mapcheck/import_splice.cpp", "if (name[0] == '/' || name[0] == '\\\\')", "if (name[0] == '/')"),
 ("imports", "src/mapcheck/import_splice.cpp", "if (i < size && name[i] == ':')", "if (i < size && name[i] == ';')"),
 ("imports", "src/mapcheck/import_splice.cpp", "return to - from == 2 && name[from] == '.'", "return to - from == 3 && name[from] == '.'"),
 ("imports", "src/mapcheck/import_splice.cpp", "if (size > 0 && (end == 0 || out[end - 1] == ':'))", "if (size > 0 && end == 0)"),
 ("imports", "src/mapcheck/import_splice.cpp", "            if (size + 3 > max_import_path)", "            if (size + 3 > max_import_path + 1)"),
 ("imports", "src/mapcheck/import_splice.cpp", "        if (size + name_size > max_import_path)\n            continue;", "        if (size + name_size > max_import_path + 1)\n            continue;"),
 ("imports", "src/mapcheck/import_splice.cpp", "    if (depth_ == max_import_depth) {", "    if (depth_ == max_import_depth + 1) {"),
 ("imports", "src/mapcheck/import_splice.cpp", "    for (unsigned d = 0; d <= depth_; ++d) {", "    for (unsigned d = 0; d < depth_; ++d) {"),
 ("imports", "src/mapcheck/import_splice.cpp", "if (state_ == state::passing && !after_mark_ && at.line_end > 0)", "if (state_ == state::passing && !after_mark_ && at.line_end > 1)"),
 ("imports", "src/mapcheck/import_splice.cpp", "    levels_[depth_ - 1].entries += at.entries;\n", ""),
 ("imports", "src/mapcheck/import_splice.cpp", "const bool crlf = ended && head_size_ >= 2 && head_[head_size_ - 2] == carriage_return;", "const bool crlf = false;"),
 ("imports", "src/mapcheck/import_splice.cpp", "            import_end_ = last_ == carriage_return ? 2 : 1;", "            import_end_ = 1;"),
 ("imports", "src/mapcheck/import_splice.cpp", "failed_path_ = depth_ > 0 ? at.path.data() : nullptr;", "failed_path_ = nullptr;"),
 ("imports", "src/mapcheck/import_splice.cpp", "    if (c == line_feed || after_mark_ || head_size_ == max_line_chars)", "    if (c == line_feed || head_size_ == max_line_chars)"),
 ("imports", "src/mapcheck/import_splice.cpp", "    if (state_ == state::dropping) {\n        import_end_ = 0;\n        follow();\n        return;\n    }\n", ""),
 ("imports", "src/mapcheck/import_splice.cpp", "    if (scan_mapping_line(line, code, value) && gives_entry(code))\n        ++at.entries;", "    if (scan_mapping_line(line, code, value))\n        ++at.entries;"),
 ("imports", "src/mapcheck/fill_repair.cpp", "        result.written.changed = true;\n", ""),
 ("imports", "src/mapcheck/fill_repair.cpp", "            failed_path = imports.failed_path();\n", ""),
 ("imports", "src/mapcheck/fill_repair.cpp", "return plan.import_count > 0 && plan.missing_codes > 0;", "return plan.import_count > 0;"),
 ("imports", "src/mapcheck/plain_check.cpp", "(void)find_import(files, told.base, line.name.data(), line.name_size, 0, path.data(), told.trouble);", "(void)find_import(files, told.base, line.name.data(), line.name.size(), 0, path.data(), told.trouble);"),
 ("imports", "src/mapcheck/mapping_check.cpp", "        kept.name_size = name_size;", "        kept.name_size = n;"),
 ("imports", "src/mapcheck/mapping_check.cpp", "    plan_.print = file != nullptr ? raw.print() : first;", "    plan_.print = first;"),
 ("imports", "src/mapcheck/mapping_check.cpp", "    plan_.changed = (file != nullptr ? file->print() : raw.print()) != first;", "    plan_.changed = raw.print() != first && file == nullptr;"),
 ("imports", "src/mapcheck/check_wording.cpp", "        && folder[size - 2] != '/' && folder[size - 2] != '\\\\')", "        && folder[size - 2] != '/')"),
 ("imports", "src/mapcheck/check_wording.cpp", "text.add(folders == 1 ? \"not in \" : \"in none of \");", "text.add(folders < 1 ? \"not in \" : \"in none of \");"),
 ("imports", "src/mapcheck/check_wording.cpp", "            text.add(k + 1 == folders ? \" and \" : \", \");", "            text.add(\", \");"),
 ("imports", "src/mapcheck/mapcheck.cpp", "        if (found != file_kind::regular) {", "        if (found != file_kind::regular && found != file_kind::socket) {"),
 ("imports", "src/mapcheck/import_splice.cpp", "if (i - part > 1 && name[part] == '.')", "if (i - part > 2 && name[part] == '.')"),
 ("imports", "src/mapcheck/import_splice.cpp", "        if (kind != import_trouble::none)\n            return nullptr;\n", ""),
 ("imports", "src/mapcheck/import_splice.cpp", "if (!mark && head_[size - 1] != line_feed && size == max_line_chars) {", "if (false) {"),
 ("imports", "src/mapcheck/import_splice.cpp", "        if (head_[i] == 0) {", "        if (head_[i] == 1) {"),
 ("imports", "src/mapcheck/import_splice.cpp", "if (from == size || head_[from] == '#' || head_[from] == '@')", "if (from == size || head_[from] == '#')"),
 ("imports", "src/mapcheck/import_splice.cpp", "line[f.start] >= '0' && line[f.start] <= '9'", "line[f.start] >= '0'"),
 ("imports", "src/mapcheck/import_splice.cpp", "            sound = is_field_space(line[i]);", "            sound = true;"),
 ("imports", "src/mapcheck/import_splice.cpp", "        sound = scan.second.start == scan.text_size;", "        sound = true;"),
 ("imports", "src/mapcheck/import_splice.cpp", "if (at.has_bytes && at.mapping_lines == 0) {", "if (at.mapping_lines == 0) {"),
 ("imports", "src/mapcheck/import_splice.cpp", "    levels_[depth_ - 1].mapping_lines += at.mapping_lines;\n", ""),
 ("imports", "src/mapcheck/import_splice.cpp", "        if (depth_ > 0 && after_mark_) {", "        if (false) {"),
 ("imports", "src/mapcheck/import_splice.cpp", "        if (depth_ > 0 && after_mark_) {", "        if (depth_ > 1 && after_mark_) {"),
 ("imports", "src/mapcheck/import_splice.cpp", "            if (c == line_feed)\n                ++at.line;\n", ""),
 ("imports", "src/mapcheck/import_splice.cpp", "    note_origin(at.line);\n    count_entry(at);", "    count_entry(at);"),
 ("imports", "src/mapcheck/import_splice.cpp", "        out_line_ += out_at_start_ ? 1 : 0;", ""),
 ("imports", "src/mapcheck/import_splice.cpp", "stopped_.inner_line = why == import_trouble::no_mapping_line ? 0 : at.line;", "stopped_.inner_line = at.line;"),
 ("imports", "src/mapcheck/import_splice.cpp", "    } else if (!changed_ && prints_->prints[index] != print) {", "    } else if (prints_->prints[index] != print) {"),
 ("imports", "src/mapcheck/import_splice.cpp", "        if (c == end_of_file_mark) {\n            note_origin", "        if (false) {\n            note_origin"),
 ("imports", "src/mapcheck/import_splice.cpp", "        at.digest.add(at.in.data(), got.count);\n", ""),
 ("imports", "src/mapcheck/import_splice.cpp", "    inner.import_line = import_line_;\n", ""),
 ("imports", "src/mapcheck/fill_repair.cpp", "const line_origin where = spliced && plan.blocking_line > 0", "const line_origin where = false"),
 ("imports", "src/mapcheck/fill_repair.cpp", "        if (top.print() == top_print)\n", "        if (true)\n"),
 ("imports", "src/mapcheck/fill_repair.cpp", "    if (spliced && result.written.changed && !plan.changed) {", "    if (spliced && result.written.changed) {"),
 ("imports", "src/mapcheck/fill_repair.cpp", "        read_to_end(imports);\n", ""),
 ("imports", "src/mapcheck/check_wording.cpp", "\"a folder\", \"a FIFO\", \"a device\", \"a socket\"", "\"a folder\", \"a device\", \"a FIFO\", \"a socket\""),
 ("imports", "src/mapcheck/check_wording.cpp", "            : where->path == nullptr ? where->line\n", "            : where->path == nullptr ? plan.blocking_line\n"),
 ("imports", "src/mapcheck/check_wording.cpp", "    if (where != nullptr && where->path != nullptr)\n", "    if (where != nullptr && where->line == 0)\n"),
 ("imports", "src/platform/posix/system_io.cpp", "        if (error == ELOOP)", "        if (error == ENOENT)"),
 ("imports", "src/platform/posix/system_io.cpp", "S_ISSOCK(info.st_mode) ? file_kind::socket : file_kind::device", "file_kind::device"),
 ("imports", "src/mapcheck/mapcheck.cpp", "        if (found == file_kind::none)\n            return nullptr;\n", ""),
 ("imports", "src/mapcheck/mapcheck.cpp", "            kind = import_trouble::unopened;\n", ""),
 ("imports", "src/mapcheck/check_wording.cpp", "    if (e.trouble == import_trouble::unopened) {", "    if (false) {"),
 ("imports", "src/mapcheck/mapcheck.cpp", "            tell_unusable(name, \"changed while it was repaired\", fill.output, result.changed_import);", "            tell_unusable(name, why_unusable(written), fill.output);"),
 ("imports", "src/mapcheck/mapcheck.cpp", "    if (path != nullptr)\n        name = path;\n", ""),
 ("imports", "src/mapcheck/mapcheck.cpp", "    if (follows_imports(checker.plan())) {", "    if (false) {"),
 ("imports", "src/mapcheck/mapcheck.cpp", "        for (file_source& imported : imports_)\n            imported.close();\n", "        for (file_source& imported : imports_)\n            (void)imported;\n"),
 ("mapcheck", "src/mapcheck/mapcheck.cpp", "name, named.error);\n            return status_trouble;", "name, named.error);\n            return status;"),
 ("mapcheck", "src/mapcheck/mapcheck.cpp", "named.status == fill_status::open_failed ? \"open\" : \"read\"", "\"read\""),
 ("mapcheck", "src/mapcheck/mapcheck.cpp", "    if (regular) {\n        repair_files_named", "    if (true) {\n        repair_files_named"),
 ("mapcheck", "src/mapcheck/mapcheck.cpp", "if (named.status != fill_status::written) {", "if (named.status == fill_status::open_failed) {"),
 ("fill", "src/mapcheck/fill_repair.cpp", "table[code - first_table_code] = plan.repaired_value(code, fill);", "table[code - first_table_code] = plan.repaired_value(code, 0);"),
 # Names of encodings that no code table can hold: their stored reasons, the
 # refusals' words, and the generator's choice of them.
 ("borrowed", "src/codepages/code_pages.cpp", "        *page = 0;\n", ""),
 ("borrowed", "src/codepages/code_pages.cpp", "    if (count == 0 && unheld_page(name) != unheld_reason::none)\n        return 0;\n", ""),
 ("borrowed", "src/tbl2map/tbl2map.cpp", "unheld_page(ascii.data(), &page)", "unheld_page(ascii.data())"),
 ("borrowed", "src/tbl2map/tbl2map.cpp", "        text.add(\": --codepage \").add(single_bytes.name.data());\n", ""),
 ("borrowed", "src/tbl2map/tbl2map.cpp", "    case unheld_reason::ascii:\n        text.add(\" is a 7-bit set: ASCII defines no code from 0x80\");\n        break;\n", ""),
 ("borrowed", "tools/make_code_pages.py", "    if seven_bit(table) or None not in high:", "    if seven_bit(table):"),
 ("borrowed", "tools/make_code_pages.py", " or 0x80 <= h < 0xA0 or 0xE000 <= h < 0xF900", " or 0x80 <= h < 0xA0"),
 ("borrowed", "tools/make_code_pages.py", "                        if unheld.setdefault(n, reason) == \"M\":\n                            unheld[n] = reason", "                        unheld.setdefault(n, reason)"),
 ("borrowed", "tools/make_code_pages.py", "            names = [n for n in names if fold(n) not in borrowed]\n", ""),
 ("borrowed", "tools/make_code_pages.py", "            names = [n for n in names if fold(n) not in foreign or own_table(n) == high]\n", ""),
 ("borrowed", "tools/make_code_pages.py", "\n                        and fold(n) not in own_names]", "]"),
 ("borrowed", "tools/make_code_pages.py", "    return \"L\" if seven_bit(table) and any(v is not None for v in table) else None", "    return \"L\" if seven_bit(table) else None"),
 ("borrowed", "tools/make_code_pages.py", "TABLES_ALONE = (\"konwert\",)", "TABLES_ALONE = (\"recode\", \"konwert\")"),
 ("borrowed", "tools/code_page_sources.py", "        if not full.strip():", "        if full.startswith(b\"Sorry\"):"),
 ("borrowed", "tools/code_page_sources.py", " and \\\n                _tool(\"recode\", f\"{charset}..UTF-8\", input=written) == probe.encode():", ":"),
 ("borrowed", "tools/make_code_pages.py", "                if registry not in TABLES_ALONE:", "                if True:"),
 ("borrowed", "tools/make_code_pages.py", "c in (0x25, 0x5C, 0x7E) or (c == 0x7F", "c in (0x5C, 0x7E) or (c == 0x7F"),
 ("borrowed", "tools/make_code_pages.py", "    if ascii_alone(table):\n        return \"A\"", "    if seven_bit(table):\n        return \"A\""),
 ("borrowed", "tools/make_code_pages.py", "        if f and f not in held and f not in texts and", "        if f and f not in texts and"),
 ("borrowed", "tools/code_page_sources.py", "            if len(info.encode(probe)[0]) > 1:", "            if len(info.encode(probe)[0]) > 3:"),
 ("borrowed", "tools/code_page_sources.py", "                lead = lead or ctypes.get_errno() == 22", "                lead = lead"),
 ("ownoutput", "src/platform/output_file.cpp", "        if (names_special_file(names[i]))\n            continue;\n", ""),
 ("ownoutput", "src/platform/output_file.cpp", "if (file.open(names[i]) != 0 || !file.is_standard_output())", "if (file.open(names[i]) != 0)"),
 ("ownoutput", "src/platform/output_file.cpp", "    for (int i = 0; i < count; ++i) {\n        // Opening", "    for (int i = 0; i < 1; ++i) {\n        // Opening"),
 ("ownoutput", "src/platform/posix/system_io.cpp", "file.st_dev == out.st_dev\n        && file.st_ino == out.st_ino;", "file.st_dev == out.st_dev;"),
 ("ownoutput", "src/tbl2map/tbl2map.cpp", "standard_output_is_input(program, argv + 1, count))", "standard_output_is_input(program, argv + count, 1))"),
 ("ownoutput", "src/main.cpp", "if (table_name == nullptr && standard_output_is_input(program, &path, 1))", "if (standard_output_is_input(program, &path, 1))"),
 ("ownoutput", "src/mapcheck/mapcheck.cpp", "else if ((report_to_stdout || (fill.wanted && fill.output == nullptr))", "else if ((report_to_stdout || fill.wanted)"),
 ("ownoutput", "src/mapcheck/mapcheck.cpp", "else if ((report_to_stdout || (fill.wanted && fill.output == nullptr))", "else if ((fill.wanted && fill.output == nullptr)"),
 ("ownoutput", "src/mapcheck/mapcheck.cpp", "&& standard_output_is_input(program, argv + 1, names))", "&& standard_output_is_input(program, argv + names, 1))"),
 ("ownoutput", "src/tbl2map/tbl2map.cpp", "what == mode::list || what == mode::grid || what == mode::identify;", "what == mode::list || what == mode::grid;"),
 ("ownoutput", "src/tbl2map/tbl2map.cpp", "if (output_name == nullptr && reads_tables && standard_output_is_input", "if (reads_tables && standard_output_is_input"),
 ("ownoutput", "src/tbl2map/tbl2map.cpp", "const bool reads_tables = what == mode::list", "const bool reads_tables = true || what == mode::list"),
 ("ownoutput", "src/tbl2map/tbl2map.cpp", "standard_output_is_input(program, argv + 1, count))\n        return wrong;", "standard_output_is_input(program, argv + 1, count))\n        return status_failed;"),
 ("ownoutput", "src/platform/posix/system_io.cpp", "return ::fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(out.st_mode);", "return ::fstat(STDOUT_FILENO, &out) == 0 && S_ISCHR(out.st_mode);"),
 ("ownoutput", "src/platform/program_entry.cpp", "    (void)std::signal(SIGXFSZ, SIG_IGN);\n", ""),
 ("ownoutput", "src/platform/error_text.cpp", "    if (error == EFBIG)\n        return \"file too large\";\n", ""),
 ("ownoutput", "src/platform/posix/system_io.cpp", "        if (done == 0)\n            return ENOSPC;\n", ""),
 ("ownoutput", "src/platform/posix/system_io.cpp", "        if (done < 0) {\n            if (errno == EINTR)\n                continue;", "        if (done < 0) {\n            if (errno == EINTR)\n                return EIO;"),
 ("ownoutput", "src/platform/posix/system_io.cpp", "        data += done;\n        size -= static_cast<std::size_t>(done);", "        size -= static_cast<std::size_t>(done);"),
 ("ownoutput", "src/platform/posix/system_io.cpp", "        errno = open_error;\n        if (errno == EINTR)\n            continue;", "        errno = open_error;"),
 ("ownoutput", "src/platform/posix/system_io.cpp", "if (replaces && ((old.st_mode & 0222) == 0 || ::access(target_, W_OK) != 0))", "if (replaces && ((old.st_mode & 0200) == 0 || ::access(target_, W_OK) != 0))"),
 ("ownoutput", "src/tbl2map/html_chart.cpp", "                if (length == 0)\n                    escape = replacement_character;", "                if (length == 0)\n                    escape = nullptr;"),
 ("ownoutput", "src/tbl2map/html_chart.cpp", "                else\n                    i += length - 1;", "                else\n                    i += 0;"),
 ("ownoutput", "src/tbl2map/html_chart.cpp", "if (lead >= 0xC2 && lead <= 0xDF) {", "if (lead >= 0xC0 && lead <= 0xDF) {"),
 ("ownoutput", "src/tbl2map/html_chart.cpp", "low = lead == 0xE0 ? 0xA0 : 0x80;", "low = 0x80;"),
 ("ownoutput", "src/tbl2map/html_chart.cpp", "high = lead == 0xED ? 0x9F : 0xBF;", "high = 0xBF;"),
 ("ownoutput", "src/tbl2map/html_chart.cpp", "low = lead == 0xF0 ? 0x90 : 0x80;", "low = 0x80;"),
 ("ownoutput", "src/tbl2map/html_chart.cpp", "high = lead == 0xF4 ? 0x8F : 0xBF;", "high = 0xBF;"),
 ("ownoutput", "src/tbl2map/html_chart.cpp", "} else if (lead >= 0xF0 && lead <= 0xF4) {", "} else if (lead >= 0xF0 && lead <= 0xF7) {"),
 ("ownoutput", "src/tbl2map/html_chart.cpp", "if (size < length || text[1] < low || text[1] > high)", "if (text[1] < low || text[1] > high)"),
 ("ownoutput", "src/tbl2map/html_chart.cpp", "        if (text[i] < 0x80 || text[i] > 0xBF)\n            return 0;", "        if (text[i] > 0xBF)\n            return 0;"),
 ("dos86", "src/dos86/map2tbl.c", "if (++digits == 9) {", "if (++digits == 10) {"),
 ("dos86", "src/dos86/map2tbl.c", "*value = negative ? 0 : 0xFFFF;", "*value = 0xFFFF;"),
 ("dos86", "src/dos86/map2tbl.c", "if (digits != 0 || d != 0) {", "if (1) {"),
 ("dos86", "src/dos86/map2tbl.c", "for (c = 9; c <= 13; ++c)", "for (c = 10; c <= 13; ++c)"),
 ("dos86", "src/dos86/map2tbl.c", "(p[1] | 0x20) == 'x'", "p[1] == 'x'"),
 ("dos86", "src/dos86/map2tbl.c", "room = buffer + max_line_chars - ind;", "room = buffer + max_line_chars - 1 - ind;"),
 ("dos86", "src/dos86/map2tbl.c", "                if (c == carriage_return)\n                    continue;\n", ""),
 ("dos86", "src/dos86/map2tbl.c", "                if (c == end_of_file_mark) {", "                if (0) {"),
 ("dos86", "src/dos86/map2tbl.c", "while (reading && count < 13)", "while (reading && count < 12)"),
 ("dos86", "src/dos86/map2tbl.c", "for (at = 0; at < 13 && block[at] == table_header[at]; ++at)", "for (at = 0; at < 12 && block[at] == table_header[at]; ++at)"),
 ("dos86", "src/dos86/map2tbl.c", "if (scan_mapping_line() && char_nr >= 0x80) {", "if (scan_mapping_line() && char_nr > 0x80) {"),
 ("dos86", "src/dos86/map2tbl.c", "            if (at == words_before)\n                continue;\n", ""),
 ("dos86", "src/dos86/map2tbl.c", "            if (*rest != '=')\n                continue;\n", ""),
 ("dos86", "src/dos86/map2tbl.c", "if (words_only || word[0] != '-' || word[1] == 0)", "if (word[0] != '-' || word[1] == 0)"),
 ("dos86", "src/dos86/map2tbl.c", "if (*c == '*' || *c == '?')", "if (*c == '*')"),
 ("dos86", "src/dos86/map2tbl.c", "    if (attributes >= 0 && (attributes & read_only_attribute) != 0)\n        return output_is_read_only;\n", ""),
 ("dos86", "src/dos86/map2tbl.c", "if (error == 0 && !dos(&r) && r.ax != file_not_found)", "if (error == 0 && !dos(&r))"),
 ("dos86", "src/dos86/map2tbl.c", "static unsigned powers_of_ten[] = {10000, 1000, 100, 10, 1};", "static unsigned powers_of_ten[] = {10000, 1000, 100, 10, 2};"),
 ("dos86", "src/dos86/map2tbl.c", "            if (attributes_of(temporary) >= 0)\n                continue;\n", ""),
 ("dos86", "src/dos86/map2tbl.c", "            *o++ = upper(*part++);", "            *o++ = *part++;"),
 ("dos86", "src/dos86/map2tbl.c", "if (p - part == 2 && part[0] == '.' && part[1] == '.') {", "if (0) {"),
 ("dos86", "src/dos86/map2tbl.c", "        if (p - part == 1 && part[0] == '.')\n            continue;\n", ""),
 ("dos86", "src/dos86/map2tbl.c", "    if (dos_major >= 3) {\n        if (!true_name(a, first_true)", "    if (dos_major >= 2) {\n        if (!true_name(a, first_true)"),
 ("dos86", "src/dos86/map2tbl.c", "if (c == line_feed && message_last != carriage_return)", "if (c == line_feed)"),
 ("dos86", "src/dos86/map2tbl.c", "if (!quoted && (c == ' ' || c == '\\t')) {\n            if (in_word)\n                words[out++] = 0;", "if (!quoted && c == ' ') {\n            if (in_word)\n                words[out++] = 0;"),
 ("dos86", "src/dos86/map2tbl.c", "!(part == 3 && name[1] == ':')", "!(part == 3)"),
 ("dos86", "src/dos86/map2tbl.c", "    if (error >= 0 && (error & folder_attribute) != 0) {\n        error = access_denied;", "    if (0) {\n        error = access_denied;"),
 ("dos86", "src/dos86/map2tbl.c", "        if (folder_failed) {\n            add(\"cannot make a file in the folder \");", "        if (!folder_failed) {\n            add(\"cannot make a file in the folder \");"),
 ("dos86", "src/dos86/map2tbl.c", "                    end_ = --p;", "                    end_ = p;"),
 ("dos86", "src/dos86/map2tbl.c", "#define STACK_SIZE 1024", "#define STACK_SIZE 1008"),
 ("dos86", "src/dos86/map2tbl.c", "\tja\tno_memory", "\tjae\tno_memory"),
 ("forms", "src/mapcheck/notation.hpp", "row(csv, \"a spreadsheet's CSV\", false)", "row(csv, \"a spreadsheet's CSV\", true)"),
 ("wording", "src/mapcheck/notation.hpp", "{\"a mapping file\", MAP2TBL_NOTATIONS(MAP2TBL_NOTATION_WORDS)}", "{\"a mapping file\", MAP2TBL_NOTATIONS(MAP2TBL_NOTATION_WORDS) \"a mapping file\"}"),
 ("forms", "src/mapcheck/notation.hpp", "{false, MAP2TBL_NOTATIONS(MAP2TBL_NOTATION_WHOLE_PAGE)}", "{true, MAP2TBL_NOTATIONS(MAP2TBL_NOTATION_WHOLE_PAGE)}"),
 ("forms", "src/mapcheck/text_form.hpp", "static_cast<notation>(n - last_mapping_file_form) : notation::none;", "static_cast<notation>(n - last_mapping_file_form) : notation::csv;"),
 ("forms", "src/mapcheck/text_form.hpp", "last_mapping_file_form + static_cast<unsigned>(n));", "last_mapping_file_form + static_cast<unsigned>(n) % 5);"),
 ("wording", "src/mapcheck/check_wording.cpp", "report_read_as(notation_of(form), to);", "report_read_as(notation::none, to);"),
 ("forms", "src/mapcheck/pending_bytes.hpp", "if (n == 0 && in.error() != 0)", "if (in.error() != 0)"),
 ("forms", "src/mapcheck/pending_bytes.hpp", "void drop_last() { --end_; }", "void drop_last() { }"),
 ("forms", "src/mapcheck/pending_bytes.hpp", "bool has_room() const { return end_ < bytes_.size(); }", "bool has_room() const { return end_ + 1 < bytes_.size(); }"),
 ("forms", "src/mapcheck/pending_bytes.hpp", "            if (pos_ < end_) {", "            if (pos_ + 1 < end_) {"),
 ("fill", "src/mapcheck/fill_repair.cpp", "        result.status = fill_status::open_failed;\n    return again;", "    return again;"),
 ("imports", "src/mapcheck/fill_repair.cpp", "            result.failed_path = failed_path;\n", ""),
 ("fill", "src/mapcheck/fill_repair.cpp", "            read_well = checker.check_mended(*again, block, result.form);", "            read_well = checker.check_mended(*again, block, result.form) || true;"),
 ("chart", "src/tbl2map/chart_marks.hpp", "inline constexpr cell_look space{\"SPC\", \"spc\", false};", "inline constexpr cell_look space{\"SPC\", \"spc\", true};"),
 ("chart", "src/tbl2map/chart_marks.hpp", "inline constexpr cell_look combining{nullptr, \"cmb\", false};", "inline constexpr cell_look combining{\"CMB\", \"cmb\", false};"),
 ("chart", "src/tbl2map/chart_marks.hpp", "inline constexpr cell_look format{\"FMT\", \"fmt\", true};", "inline constexpr cell_look format{\"FMT\", \"fmt\", false};"),
 ("chart", "src/tbl2map/chart_marks.hpp", "    case char_class::combining:\n        return cell_looks::combining;\n", ""),
 ("chart", "src/tbl2map/html_chart.cpp", "{cell_looks::format, nullptr, \"format character\"},", "{cell_looks::control, nullptr, \"format character\"},"),
 ("chart", "src/tbl2map/html_chart.cpp", "constexpr cell_look no_entry{nullptr, \"none\", false};", "constexpr cell_look no_entry{nullptr, \"\", false};"),
 ("trial", "src/mapcheck/notation_reader.cpp", "        if (k < 2 && at < end) {\n            separator = text[at++];", "        if (k < 1 && at < end) {\n            separator = text[at++];"),
 ("trial", "src/mapcheck/notation_reader.cpp", "            while (close < to && text[close] != '\"')", "            while (close + 1 < to && text[close] != '\"')"),
 ("trial", "src/mapcheck/notation_reader.cpp", "        if (from < to && text[from] == '\"') {", "        if (from < to && text[from] == '\"' && k < 2) {"),
 ("trial", "src/mapcheck/notation_reader.cpp", "        if (d < 0)\n            return csv_number{};", "        if (d < 0)\n            break;"),
 ("trial", "src/mapcheck/notation_reader.cpp", "        n.letter = n.letter || d > 9;", "        n.letter = n.letter || d > 10;"),
 ("trial", "src/mapcheck/notation_reader.cpp", "        for (int shift = 28; shift >= 0; shift -= 4)", "        for (int shift = 28; shift > 0; shift -= 4)"),
 ("trial", "src/mapcheck/notation_reader.cpp", "    if (!f.separated || code.kind == csv_number::none)\n        return;", "    if (code.kind == csv_number::none)\n        return;"),
 ("trial", "src/mapcheck/notation_reader.cpp", "    if (f.cut)\n        return;\n    const csv_number value", "    const csv_number value"),
 ("trial", "src/mapcheck/notation_reader.cpp", "(value.kind == csv_number::bare && value.letter)", "(value.kind == csv_number::bare)"),
 ("trial", "src/mapcheck/notation_reader.cpp", "    return value ? notation_fault::csv_value_two_ways : notation_fault::csv_code_two_ways;", "    return value ? notation_fault::csv_code_two_ways : notation_fault::csv_value_two_ways;"),
 ("trial", "src/mapcheck/notation_reader.cpp", "        if (f.to[2] > f.from[2] || passing_) {", "        if (f.to[2] > f.from[2]) {"),
 ("trial", "src/mapcheck/notation_reader.cpp", "        if (f.from[0] < end && text[f.from[0]] == '#') {", "        if (f.from[0] < end && text[f.from[0]] == '@') {"),
 ("trial", "src/mapcheck/notation_reader.cpp", "        for (std::size_t i = from; i < to; ++i)\n            fault_field_[i - from]", "        for (std::size_t i = from; i + 1 < to; ++i)\n            fault_field_[i - from]"),
 ("trial", "src/mapcheck/notation_reader.cpp", "    if (why == notation_fault::none && value_end > f.from[1])", "    if (why == notation_fault::none && value_end >= f.from[1])"),
 ("trial", "src/mapcheck/mapping_check.cpp", "    while (cut < size && buffer[cut] != 0 && buffer[cut] != comment_start)\n        ++cut;\n    if (cut == size || buffer[cut] != 0)\n        return false;\n    line_buffer read{};", "    while (cut < size && buffer[cut] != 0)\n        ++cut;\n    if (cut == size || buffer[cut] != 0)\n        return false;\n    line_buffer read{};"),
 ("trial", "src/mapcheck/mapping_check.cpp", "cut_line.code != whole_line.code || cut_line.meant != whole_line.meant", "cut_line.code != whole_line.code"),
 ("trial", "src/mapcheck/mapping_check.cpp", "    mended.read_csv_as(csv);\n", ""),
 ("trial", "src/mapcheck/mapping_check.cpp", "    if (imports_only)\n        plan_.missing_codes = last_table_code - first_table_code + 1;\n", ""),
 ("trial", "src/mapcheck/mapcheck.cpp", "static_cast<int>(import_trouble::folder) + static_cast<int>(found)\n                - static_cast<int>(file_kind::folder));", "static_cast<int>(import_trouble::folder) + static_cast<int>(found)\n                - static_cast<int>(file_kind::folder) + 1);"),
 ("trial", "src/mapcheck/import_splice.cpp", "    if (size - from <= length || !is_field_space(text[from + length]))", "    if (size - from < length || !is_field_space(text[from + length]))"),
 ("trial", "src/mapcheck/import_splice.cpp", "    for (unsigned k = 0; k < import_folders && import_folder(base, k, path); ++k) {", "    for (unsigned k = 0; k + 1 < import_folders && import_folder(base, k, path); ++k) {"),
 ("trial", "src/mapcheck/import_splice.cpp", "        if (size + name_size > max_import_path)\n            continue;", "        if (size + name_size >= max_import_path)\n            continue;"),
 ("trial", "src/mapcheck/import_splice.cpp", "    if (report_ != nullptr && at.entries == 0) {", "    if (report_ != nullptr && at.entries <= 1) {"),
 ("trial", "src/mapcheck/import_splice.cpp", "        read.holder = depth_ > 1 ? path_of(depth_ - 1) : nullptr;", "        read.holder = depth_ > 0 ? path_of(depth_ - 1) : nullptr;"),
 ("trial", "src/codepages/code_pages.cpp", "{\"farsi\", script::arabic}", "{\"farsi\", script::hebrew}"),
 ("trial", "src/codepages/code_pages.cpp", "{\"thai\", script::thai}", "{\"thai\", script::latin}"),
 ("trial", "src/codepages/code_pages.cpp", "    room = shown > 0 ? most : 0;", "    room = shown;"),
 ("trial", "src/codepages/code_pages.cpp", "    for (std::size_t i = 0; i < held && told < shown; ++i) {", "    for (std::size_t i = 0; i < held; ++i) {"),
 ("trial", "src/codepages/code_pages.cpp", "        for (std::size_t j = 0; j < told && !again; ++j) {", "        for (std::size_t j = 0; j + 1 < told && !again; ++j) {"),
 ("trial", "src/codepages/code_pages.cpp", "    if (value >= 0x0400 && value < 0x0530)", "    if (value >= 0x0400 && value < 0x0500)"),
 ("trial", "src/tbl2map/chart_marks.hpp", "    const char* html_mark() const { return html_marked ? mark : nullptr; }", "    const char* html_mark() const { return mark; }"),
 ("trial", "src/tbl2map/chart_marks.hpp", "inline constexpr cell_look surrogate{\"SUR\", \"sur\", true};", "inline constexpr cell_look surrogate{\"SUR\", \"pua\", true};"),
 ("trial", "src/tbl2map/chart_marks.hpp", "    case char_class::private_use:\n        return cell_looks::private_use;", "    case char_class::private_use:\n        return cell_looks::unassigned;"),
 ("trial", "src/mapcheck/pending_bytes.hpp", "            pos_ = 0;\n            end_ = 0;\n", "            pos_ = 0;\n"),
 ("trial", "src/mapcheck/plain_check.cpp", "    for (std::size_t i = 0; i < listed; ++i) {", "    for (std::size_t i = 0; i + 1 < listed; ++i) {"),
 ("trial", "src/mapcheck/plain_check.cpp", "    if (!follows_imports(plan))\n        return;\n", ""),
 ("trial", "src/mapcheck/plain_check.cpp", "        if (told.trouble == import_trouble::none) {\n            told.base", "        if (true) {\n            told.base"),
 ("trial", "src/mapcheck/fill_repair.cpp", "    if (again == nullptr)\n        result.status = fill_status::open_failed;", "    if (again == nullptr)\n        result.status = fill_status::read_failed;"),
 ("trial", "src/mapcheck/fill_repair.cpp", "        table[code - first_table_code] = plan.repaired_value(code, fill);", "        table[code - first_table_code] = plan.repaired_value(code, 0);"),
]


EQUIVALENT = {
    "    while (cut < size && buffer[cut] != 0)\n        ++cut;\n    if (cut == size || buffer[cut] != 0)\n        return false;\n    line_buffer read{};":
        "a zero byte after a comment's '#' leaves the text before the '#' the same in both readings, and neither reads "
        "past it",
    "    if (size - from < length || !is_field_space(text[from + length]))":
        "a line of the word alone has no name after it: the name found is empty, and no import is told either way",
    "    if (value >= 0x0400 && value < 0x0500)":
        "no known page has a value from 0x0500 to 0x052F from 0x80 on: no page's script changes",
    "while (reading && count < 12)":
        "a file's first read gives a whole block, and the tests under DOSBox read files: only a device gives fewer bytes",
    "    if (0) {\n        error = access_denied;":
        "DOSBox refuses to open a folder as a file too, and the message for a file that cannot be opened names no error",
    "    if (dos_major >= 2) {\n        if (!true_name(a, first_true)":
        "DOSBox answers DOS 3's true name whatever version it tells: only a real DOS 2 fails the call",
    "                    end_ = p;":
        "the input has ended at the mark, so no byte after it is read whichever end the block is given",
    "                lead = lead":
        "every multi-byte charset of glibc's also writes one of the probes as more than one byte, which tells it too",
    "        column = 4;":
        "no page's names or sources run on to a line that ends within a column of 79: each break of every page is held "
        "by its test",
    "    for (; *text != 0 && n + 1 < room; ++text)":
        "no name folds to more than 22 letters: a word of 31 or 32 letters is more than its allowance from every name",
    "constexpr std::size_t weighed = 3;":
        "an answer shows the three nearest pages, and the neighbours are weighed apart: a fourth place is never read",
    "inline constexpr std::size_t neighbour_room = 2;":
        "no known page has more than two pages within four codes of it: a third neighbour is never reached",
    "add_heading_word(out, name.data(), size, column, false);":
        "no name is long enough to pass 79 columns after \"# Names:\": the first stays on its line either way",
    "if (match.differences > neighbour_within)":
        "no two known pages have one table: a page no codes from the table is only ever the first, which is skipped",
    "first.st_ino == second.st_ino":
        "two files of one inode number on two file systems: the tests have but one file system to write in",
    "        value_next_ = value_next_ || digit;":
        "a sign with white space after it leaves the value unreadable whatever follows: the refusal is the same",
    "number = frequent_words + ((static_cast<std::size_t>(b & 0x3F) << 8) | stream.next());":
        "no word's number reaches 0x4000 + 127: the data has 5,883 words",
    "    if (u >= 0x20 && u <= 0x7F)\n        byte = static_cast<char>(u);":
        "0x007F is a control, which a chart marks CTL before it looks for a byte",
    "if (text.size() + item.size() > room) {":
        "two lines never hold a fifth difference: the shortest note with five runs to 184 characters",
    "        return given_code.value;":
        "a line that gives no value leaves the value 0, so both give 0x0000",
    "            if (v + 1 < text_size && text[v] == '0'":
        "the first field was read, so the value is scanned, and the scanner reads every value that begins 0x",
    "    if (used_ + table_entry_size >= buffer_.size())":
        "the header's 13 bytes leave every entry at an odd offset, so that no entry ends just at an even buffer's end",
    "    last.mix(0);":
        "the print holds the length beside the hash, and prints are compared whole: the length mixed in again changes nothing",
    "        return got;":
        "after a failed write the next read gives the error at once, and the outcome is judged on the write error alone",
    "        for (file_source& imported : imports_)\n            (void)imported;\n":
        "POSIX and DOS replace a file that is open: the Wine tier's case of -o naming an import catches it",
    "bool matches() const { return matches_; }":
        "a short repair comes only from a file that changed, which the second reading's print refuses first",
}


# The sources that only the DOS build compiles, and the DOSBox tests that
# run what they make.
DOS_SOURCES = "src/dos86/"
DOS_TESTS = "Dos.*:DosOutput.*"

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ME = "tools/plant_faults.py"


def row_lines():
    """The line of this file on which each row of FAULTS stands: one row
    to a line."""
    with open(os.path.join(ROOT, ME), encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = lines.index("FAULTS = [") + 1
    end = lines.index("]", start)
    numbers = [n + 1 for n in range(start, end) if lines[n].startswith(" (")]
    if len(numbers) != len(FAULTS):
        raise SystemExit(f"{ME}: the rows of FAULTS are to stand one to a line")
    return numbers


def stale_rows(root):
    """What is wrong with the list: rows whose text is not in their file
    exactly once, faults listed twice, equivalents of no fault."""
    troubles = []
    texts = {}
    seen = {}
    for number, (unit, path, text, fault) in zip(row_lines(), FAULTS):
        if path not in texts:
            try:
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    texts[path] = f.read()
            except OSError as error:
                texts[path] = None
                troubles.append(f"{ME}:{number} ({unit}): {path}: {error.strerror}")
        if texts[path] is None:
            continue
        count = texts[path].count(text)
        if count != 1:
            where = "is not in" if count == 0 else f"is {count} times in"
            troubles.append(f"{ME}:{number} ({unit}): {text[:60]!r} {where} {path}")
        if text == fault:
            troubles.append(f"{ME}:{number} ({unit}): the fault is the text itself")
        key = (path, text, fault)
        if key in seen:
            troubles.append(f"{ME}:{number} ({unit}): the same fault as line {seen[key]}")
        seen.setdefault(key, number)
    faults = {fault for _, _, _, fault in FAULTS}
    for fault in EQUIVALENT:
        if fault not in faults:
            troubles.append(f"equivalent {fault[:60]!r} is the fault of no row")
    return troubles


def default_jobs():
    return max(1, min(os.cpu_count() or 1, 6))


def copy_tree(root, copy):
    """The tree's files, as they are in the working tree, tracked or new,
    into copy."""
    listing = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                             capture_output=True)
    if listing.returncode != 0:
        # Not a repository: the whole folder but the builds.
        def builds(folder, names):
            return [n for n in names if folder == root and n.startswith("build")
                    or os.path.join(folder, n) == os.path.join(root, "bench", "work")]
        shutil.copytree(root, copy, symlinks=True, ignore=builds)
        return
    listed = listing.stdout.decode("utf-8").split("\0")
    for name in listed:
        source = os.path.join(root, name)
        if not name or not os.path.isfile(source):
            continue
        target = os.path.join(copy, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        # Copied as new: a build left in the folder by an earlier run was
        # made after its last fault was put back, and a file of its
        # tree's older time would not be built again.
        shutil.copy(source, target)


def main():
    parser = argparse.ArgumentParser(description="Plants the faults of the list in a copy of the tree, one at a time.")
    parser.add_argument("--check", action="store_true",
                        help="only tell the rows that do not match their code once, and the repeated ones")
    parser.add_argument("--units", help="plant only the faults of these units, separated by commas")
    parser.add_argument("--grep", action="append", metavar="TEXT",
                        help="plant only the faults whose text or fault holds TEXT (given again: any of them)")
    parser.add_argument("-j", "--jobs", type=int, default=default_jobs(),
                        help="jobs of the build and of ctest (default: the cores, at most 6)")
    parser.add_argument("--work", help="the folder of the copy (default: a new temporary folder, removed after)")
    args = parser.parse_args()
    if args.jobs < 1:
        parser.error("-j takes a number of 1 or more")

    troubles = stale_rows(ROOT)
    for trouble in troubles:
        print(f"stale: {trouble}")
    if args.check:
        if not troubles:
            print(f"{len(FAULTS)} faults, each matching its code once")
        return 1 if troubles else 0
    if troubles:
        print("plant_faults.py: bring the rows above up to date first")
        return 1

    units = set(args.units.split(",")) if args.units else None
    chosen = [row for row in FAULTS
              if (units is None or row[0] in units) and (args.grep is None or any(g in row[2] or g in row[3] for g in args.grep))]
    work = args.work
    if not work:
        work = tempfile.mkdtemp(prefix="plant_faults-")
        # The tests run the programs as another user too, who must reach
        # them.
        os.chmod(work, 0o755)
    copy = os.path.join(work, "tree")
    build = os.path.join(work, "build")
    jobs = str(args.jobs)
    try:
        if os.path.exists(copy):
            shutil.rmtree(copy)
        copy_tree(ROOT, copy)
        # Not the check of this list: in the copy it fails on every planted
        # fault, whose row's text is no longer in its file.
        tests = ["ctest", "--test-dir", build, "-j", jobs, "-LE", "wine|dos|browser", "-E", "^fault_list$",
                 "--timeout", "300"]
        configured = subprocess.run(["cmake", "-S", copy, "-B", build, "-DMAP2TBL_WEBPAGE=OFF"], capture_output=True, text=True)
        built = configured.returncode == 0 and subprocess.run(
            ["cmake", "--build", build, "-j", jobs], capture_output=True, text=True).returncode == 0
        baseline = subprocess.run(tests, capture_output=True, text=True) if built else None
        if baseline is None or baseline.returncode != 0:
            print(f"plant_faults.py: the copy in {copy} does not build and pass its tests without a fault")
            # Which step or test failed, that it can be looked into.
            failed = (configured if configured.returncode != 0 else None) if baseline is None else baseline
            if failed is not None:
                print("\n".join(line for line in failed.stdout.splitlines() if "Failed" in line or "***" in line))
            return 1
        dos_build = os.path.join(work, "build-dos")
        dos_env = dict(os.environ, MAP2TBL_DOS_PROGRAM=os.path.join(dos_build, "MAP2TBL.COM"))
        dos_tests = [os.path.join(build, "dos_tests"), "--gtest_filter=" + DOS_TESTS]
        if any(row[1].startswith(DOS_SOURCES) for row in chosen):
            configured = subprocess.run(["cmake", "-S", copy, "-B", dos_build, "-DCMAKE_TOOLCHAIN_FILE="
                                         + os.path.join(copy, "cmake", "dos.cmake")], capture_output=True, text=True)
            built = configured.returncode == 0 and subprocess.run(
                ["cmake", "--build", dos_build, "-j", jobs], capture_output=True, text=True).returncode == 0
            if not built or subprocess.run(dos_tests, capture_output=True, text=True, env=dos_env).returncode != 0:
                print(f"plant_faults.py: the DOS build of the copy in {dos_build} does not build and pass its tests")
                return 1
        tally = collections.OrderedDict()
        survivors = []
        for unit, path, text, fault in chosen:
            target = os.path.join(copy, path)
            with open(target, encoding="utf-8") as f:
                original = f.read()
            counts = tally.setdefault(unit, [0, 0])
            try:
                with open(target, "w", encoding="utf-8") as f:
                    f.write(original.replace(text, fault))
                if path.startswith(DOS_SOURCES):
                    built = subprocess.run(["cmake", "--build", dos_build, "-j", jobs], capture_output=True, text=True)
                    caught = built.returncode != 0 or subprocess.run(
                        dos_tests, capture_output=True, text=True, env=dos_env).returncode != 0
                else:
                    built = subprocess.run(["cmake", "--build", build, "-j", jobs], capture_output=True, text=True)
                    caught = built.returncode != 0 or subprocess.run(tests, capture_output=True,
                                                                     text=True).returncode != 0
            finally:
                with open(target, "w", encoding="utf-8") as f:
                    f.write(original)
            counts[0] += 1
            counts[1] += caught
            if not caught:
                survivors.append((unit, path, text, fault))
    finally:
        if args.work is None:
            shutil.rmtree(work, ignore_errors=True)
    for unit, (planted, caught) in tally.items():
        print(f"{unit:10} {caught} of {planted} caught")
    for unit, path, text, fault in survivors:
        why = EQUIVALENT.get(fault, "NOT CAUGHT")
        print(f"survives: {path}: {text[:50]!r} -> {fault[:50]!r}: {why}")
    return 1 if any(EQUIVALENT.get(s[3]) is None for s in survivors) else 0


if __name__ == "__main__":
    sys.exit(main())
