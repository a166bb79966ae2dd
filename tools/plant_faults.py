#!/usr/bin/env python3
"""Plants deliberate faults in the sources, one at a time, and tells which
of them the tests catch: each fault is written into its file, the build
is made, the native tests run (ctest -LE 'wine|dos'), and the file is put
back as it was, whatever happens. Run it from the project's root, with
a configured build:

    python3 tools/plant_faults.py [BUILD [UNIT,...]]

A fault whose text is no longer in its file is told as stale: the list
follows the code, and is to be kept with it. The tests must catch every
fault but those marked equivalent, which no output can show.
"""
import collections
import subprocess
import sys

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
 ("listing", "src/tbl2map/table_listing.cpp", "add_hex(out, static_cast<unsigned>(code), code > 0xFF ? 4 : 2);", "add_hex(out, static_cast<unsigned>(code), code > 0x100 ? 4 : 2);"),
 ("listing", "src/tbl2map/table_listing.cpp", "std::size_t width = class_of(u) == char_class::wide ? 2 : 1;", "std::size_t width = 1;"),
 ("listing", "src/tbl2map/table_listing.cpp", "    if (u >= 0x20 && u < 0x7F)\n        byte = static_cast<char>(u);", "    if (u >= 0x20 && u <= 0x7F)\n        byte = static_cast<char>(u);"),
 ("listing", "src/tbl2map/table_listing.cpp", "        if (form.number != 0)\n            add_number(out, form.number).add(\" \");", ""),
 ("listing", "src/tbl2map/table_listing.cpp", "std::size_t pending = size + 1 < cell_width ? cell_width - size - 1 : 1;", "std::size_t pending = cell_width - size - 1;"),
 ("listing", "src/tbl2map/table_listing.cpp", "for (std::size_t i = 1; i < page.main_names && code_page_name(page.index, i, name); ++i)", "for (std::size_t i = 1; code_page_name(page.index, i, name); ++i)"),
 ("pages", "src/codepages/code_pages.cpp", "bool named = same_name(text, size, page.at(page.record.file_name));", "bool named = false;"),
 ("pages", "src/codepages/code_pages.cpp", "(same_name(end, 3, \"tbl\") || same_name(end, 3, \"txt\"))", "(same_name(end, 3, \"tbl\"))"),
 ("pages", "src/codepages/code_pages.cpp", "    page.main_names = texts.record.main_names;\n", ""),
 ("pages", "src/codepages/code_pages.cpp", "while (at > 0 && nearest[at - 1].differences > match.differences)", "while (at > 0 && nearest[at - 1].differences >= match.differences)"),
 ("pages", "src/codepages/code_pages.cpp", "match.differences <= nearest_within", "match.differences < nearest_within"),
 ("pages", "src/codepages/code_pages.cpp", "if (n >= page.record.name_count)", "if (n > page.record.name_count)"),
 ("pages", "src/codepages/code_pages.cpp", "if (i == size || (digits && word[0] == 'l'))", "if (i == size)"),
 ("forms", "src/mapcheck/text_form.cpp", "if (file.decimal_high <= 127)", "if (file.decimal_high < 127)"),
 ("forms", "src/mapcheck/text_form.cpp", "if (file.decimal_low >= 128 && file.decimal_high <= 255)", "if (file.decimal_low > 128 && file.decimal_high <= 255)"),
 ("forms", "src/mapcheck/text_form.cpp", "const std::uint32_t number = pointer ? number_ + 0x80 : number_;", "const std::uint32_t number = pointer ? number_ + 0x7F : number_;"),
 ("forms", "src/mapcheck/text_form.cpp", "            constexpr std::size_t mark_size = 3;\n            if (dropped_ < mark_size)", "            constexpr std::size_t mark_size = 2;\n            if (dropped_ < mark_size)"),
 ("forms", "src/mapcheck/text_form.cpp", "    if (file.mark_before_code)\n        return text_form::without_mark;\n", ""),
 ("forms", "src/mapcheck/mapping_check.cpp", "                facts_.file.mark_before_code = true;", "                plan_.drop_mark = true;"),
 ("wording", "src/mapcheck/check_wording.cpp", "constexpr std::size_t max_note_chars = 160 - 8;", "constexpr std::size_t max_note_chars = 160 - 7;"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (told == listed_differences || text.size() + item.size() > room) {", "if (text.size() + item.size() > room) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "const bool explained = file.looks_decimal() || facts_.of(finding_kind::after_mark).count > 0;", "const bool explained = file.looks_decimal();"),
 ("repair", "src/mapcheck/repair_plan.hpp", "static constexpr std::size_t max_invented_codes = 48;", "static constexpr std::size_t max_invented_codes = 49;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "constexpr line_count restart_after = 32;", "constexpr line_count restart_after = 31;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "constexpr std::uint32_t first_trail_byte = 0x40;", "constexpr std::uint32_t first_trail_byte = 0x41;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "(c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')", "(c >= 'a' && c <= 'e') || (c >= 'A' && c <= 'F')"),
 ("collect", "src/mapcheck/mapping_check.cpp", "|| text[i] == 'x' || text[i] == 'X';", "|| text[i] == 'x';"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (scan.first.outcome == field_outcome::too_large || scan.first.number > 0xFFFF) {", "if (scan.first.outcome == field_outcome::too_large || scan.first.number >= 0xFFFF) {"),
 ("collect", "src/mapcheck/mapping_check.cpp", "f.u_plus = (c == 'U' || c == 'u')", "f.u_plus = (c == 'U')"),
 ("collect", "src/mapcheck/mapping_check.cpp", "} else if (scan.second.number > 0xFFFF) {", "} else if (scan.second.number >= 0xFFFF) {"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (line_.number == 1 && text_size >= 3", "if (line_.number >= 1 && text_size >= 3"),
 ("collect", "src/mapcheck/mapping_check.cpp", "line_.value_cut = scan.second.end == max_line_chars;", "line_.value_cut = scan.second.end == max_line_chars - 1;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (file.first_misplaced_line == 0 && file.entries < aligned_entries", "if (file.first_misplaced_line == 0 && file.entries <= aligned_entries"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (plan_.entry_line_count < plan_.entry_lines.size())", "if (plan_.entry_line_count + 1 < plan_.entry_lines.size())"),
 ("collect", "src/mapcheck/mapping_check.cpp", "const std::size_t before = given.has_value ? 12 : 5;", "const std::size_t before = given.has_value ? 11 : 5;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "        // pieces give the entries of codes that the file leaves out.\n        ++facts_.file.wrong_values;", "        // pieces give the entries of codes that the file leaves out.\n        if (line_.later_entries == 0)\n            ++facts_.file.wrong_values;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "f.error = !file.aligned;", "f.error = true;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "} else if (file.missing_codes > max_invented_codes) {", "} else if (file.missing_codes >= max_invented_codes) {"),
 ("collect", "src/mapcheck/mapping_check.cpp", "sniffed.crs() >= 2", "sniffed.crs() >= 1"),
 ("collect", "src/mapcheck/mapping_check.cpp", "        if (list.count == 0) {\n            finding f = at_line();", "        if (list.count <= 1) {\n            finding f = at_line();"),
 ("collect", "src/mapcheck/mapping_check.cpp", "f.direction = place > at ? shift::early : place < at ? shift::late : shift::none;", "f.direction = place > at ? shift::late : place < at ? shift::early : shift::none;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (first.value != meant || first.has_value != has_value)", "if (first.value != meant)"),
 ("collect", "src/mapcheck/mapping_check.cpp", "&& order_.previous == order_.highest && code <= order_.first_given) {", "&& code <= order_.first_given) {"),
 ("wording", "src/mapcheck/check_findings.hpp", "constexpr line_count decimal_evidence = 100;", "constexpr line_count decimal_evidence = 101;"),
 ("wording", "src/mapcheck/check_wording.cpp", "constexpr line_count double_byte_evidence = 64;", "constexpr line_count double_byte_evidence = 63;"),
 ("wording", "src/codepages/code_pages.hpp", "inline constexpr std::size_t nearest_within = 32;", "inline constexpr std::size_t nearest_within = 31;"),
 ("wording", "src/mapcheck/check_wording.cpp", "constexpr std::size_t quoted_chars = 20;", "constexpr std::size_t quoted_chars = 19;"),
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
 ("repair", "src/mapcheck/mapping_repair.cpp", "        if (given.has_value)\n            generated_.add(\"\\t\").value(given.value);", "        generated_.add(\"\\t\").value(given.value);"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "const char* const line_end = plan_.crlf ? \"\\r\\n\" : \"\\n\";", "const char* const line_end = plan_.crlf ? \"\\n\" : \"\\r\\n\";"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "if (code_ == last_table_code) {", "if (code_ == last_table_code - 1) {"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "            after_mark_ = true;\n            data[n++] = raw_[raw_pos_++];", "            after_mark_ = true;\n            raw_pos_++;"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "bool matches() const { return matches_ && offset_ == aligned_table_size; }", "bool matches() const { return matches_; }"),
 ("repair", "src/mapcheck/repair_plan.hpp", "        return given_code.has_value ? given_code.value : 0;", "        return given_code.value;"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "zeros_[0] * 10 >= sample * 8", "zeros_[0] * 10 >= sample * 9"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "return sample >= 8 &&", "return sample >= 9 &&"),
 ("sniff", "src/mapcheck/byte_sniff.hpp", "return crlf_ > 0 && crlf_ * 2 >= lf_;", "return crlf_ > 0 && crlf_ * 2 > lf_;"),
 ("sniff", "src/mapcheck/byte_sniff.hpp", "static constexpr std::size_t zeros_sampled = 4096;", "static constexpr std::size_t zeros_sampled = 8192;"),
 ("listing", "src/tbl2map/table_listing.cpp", "constexpr std::size_t listed = 16;", "constexpr std::size_t listed = 15;"),
 ("listing", "src/tbl2map/table_listing.cpp", "out.add(match.differences > listed ? \" ...\\n\" : \"\\n\");", "out.add(match.differences >= listed ? \" ...\\n\" : \"\\n\");"),
 ("listing", "src/tbl2map/table_listing.cpp", "if (told++ == listed) {", "if (told++ == listed - 1) {"),
 ("listing", "src/tbl2map/table_listing.cpp", "out.add(\" \").add(n == 1 ? one : many);", "out.add(\" \").add(n == 0 ? one : many);"),
 ("listing", "src/tbl2map/table_listing.cpp", "constexpr std::size_t shown = 3;", "constexpr std::size_t shown = 2;"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "if (!equal && status == status_known)", "if (!equal)"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "    case mode::code_pages:\n        if (words > 1)", "    case mode::code_pages:\n        if (words > 2)"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "return what == mode::identify ? status_trouble : status_failed;", "return status_failed;"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "            status = status_trouble;\n            continue;", "            status = status_unknown;\n            continue;"),
 ("mapcheck", "src/mapcheck/mapcheck.cpp", "status = file_status > status ? file_status : status;", "status = file_status;"),
 ("mapcheck", "src/mapcheck/mapcheck.cpp", "        if (number > 0xFFFF)\n            return false;", "        if (number >= 0xFFFF)\n            return false;"),
 ("mapcheck", "src/mapcheck/mapcheck.cpp", "if (fill.wanted && names > 1)", "if (fill.wanted && names > 2)"),
 ("pages", "src/codepages/code_pages.cpp", "while (at > 0 && nearest[at - 1].differences > match.differences) {", "while (at > 0 && nearest[at - 1].differences >= match.differences) {"),
 ("pages", "src/codepages/code_pages.cpp", "bool ignored(char c) { return c == '-' || c == '_' || c == ' '; }", "bool ignored(char c) { return c == '-' || c == '_'; }"),
 ("pages", "src/codepages/code_pages.cpp", "        if (base[size] == '.')\n            dot = size;", "        if (base[size] == '.' && dot == 0)\n            dot = size;"),
 ("text", "src/mapcheck/fixed_text.cpp", "return hex(code & 0xFFFF, code <= 0xFF ? 2 : 4);", "return hex(code & 0xFFFF, code < 0xFF ? 2 : 4);"),
 ("text", "src/mapcheck/fixed_text.cpp", "return number(n).add(\" \").add(n == 1 ? one : many);", "return number(n).add(\" \").add(n <= 1 ? one : many);"),
 ("text", "src/mapcheck/fixed_text.cpp", "    if (n < words.size())\n        return add(words[n]);", "    if (n + 1 < words.size())\n        return add(words[n]);"),
 ("digest", "src/mapcheck/file_digest.cpp", "    if (held_ == bytes_.size()) {\n        std::uint64_t word = 0;\n        std::memcpy(&word, bytes_.data(), sizeof word);\n        mix(word);", "    if (held_ == bytes_.size()) {\n        std::uint64_t word = 0;\n        std::memcpy(&word, bytes_.data(), sizeof word);"),
 ("digest", "src/mapcheck/file_digest.cpp", "    if (passed_ >= limit_) {", "    if (passed_ > limit_) {"),
 ("digest", "src/mapcheck/file_digest.cpp", "overran_ = overran_ || more.count > 0;", "overran_ = false;"),
 ("digest", "src/mapcheck/mapping_repair.cpp", "(plan.changed || again.overran() || again.print() != plan.print)", "(plan.changed || again.overran())"),
 ("wrap", "src/platform/line_wrap.hpp", "if (column_ > 0 && column_ + spaces_ + length_ > width) {", "if (column_ > 0 && column_ + spaces_ + length_ >= width) {"),
 ("wrap", "src/platform/line_wrap.hpp", "static constexpr std::size_t indent = 2;", "static constexpr std::size_t indent = 1;"),
 ("wrap", "src/platform/line_wrap.hpp", "            for (; spaces_ > 0 && column_ < width; --spaces_, ++column_)\n                out(' ');\n            spaces_ = 0;\n            out(c);", "            spaces_ = 0;\n            out(c);"),
 ("output", "src/platform/posix/system_io.cpp", "        handle_ = -1;\n        (void)::unlink(temporary_);", "        handle_ = -1;"),
 ("output", "src/main.cpp", "for (int i = 1; i + 2 < argc; ++i) {", "for (int i = 1; i + 1 < argc; ++i) {"),
 ("output", "src/mapcheck/mapcheck.cpp", "    if (fill.wanted && names_special_file(name))\n        return not_regular();", ""),
 ("mends", "src/mapcheck/mapping_check.cpp", "                line_.mended = u_plus <= 0xFFFF;", "                line_.mended = false;"),
 ("mends", "src/mapcheck/mapping_check.cpp", "    return i != from && (i == size || is_field_space(text[i]));", "    return i != from;"),
 ("mends", "src/mapcheck/mapping_repair.cpp", "            for (; skip_ > 0 && raw_pos_ < raw_end_; --skip_)\n                ++raw_pos_;", ""),
 ("mends", "src/mapcheck/mapping_check.cpp", "    } else if (file.missing_codes > 0 && plan_.import_line != 0) {", "    } else if (plan_.import_line != 0) {"),
 ("mends", "src/codepages/code_pages.cpp", "        if (i == size || (digits && word[0] == 'l'))", "        if (i == size)"),
 ("mends", "src/mapcheck/mapping_check.cpp", "    file.utf16 = sniffed.looks_like_utf16() && !in_order;", "    file.utf16 = sniffed.looks_like_utf16();"),
 ("mends", "src/tbl2map/table_listing.cpp", "        if (!resembles(match, values))\n            break;", ""),
 ("mends", "src/mapcheck/text_form.cpp", "        if (c != line_feed)\n            out_[out_end_++] = line_feed;", ""),
 ("mends", "src/mapcheck/text_form.cpp", "        if (unit == 0xFEFF)\n            return; // the byte order mark says the form; UTF-8 needs none", ""),
 ("mends", "src/mapcheck/text_form.cpp", "    return start[0] != 0 ? text_form::utf16_le : text_form::utf16_be;", "    return text_form::utf16_be;"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "    if (pending_cr_ && c != line_feed)\n        lone();", "    if (pending_cr_ && c != line_feed && c != end_of_file_mark)\n        lone();"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "    if (pending_cr_)\n        lone();\n    pending_cr_ = false;\n}", "    pending_cr_ = false;\n}"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "    if (line == last_line_)\n        return;", ""),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "        if (pending_cr_) {\n            take(data[i++]);\n            continue;\n        }", ""),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "            for (const unsigned char* p = from; p < stop; ++p)\n                lines_ += *p == line_feed ? 1 : 0;", ""),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "        if (mark != nullptr && static_cast<const unsigned char*>(mark) < stop)\n            stop = static_cast<const unsigned char*>(mark);", ""),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "    if (start_[0] == 0xEF && start_[1] == 0xBB && start_[2] == 0xBF)\n        return {start_[3], start_[4]};", "    if (start_[0] == 0xEF && start_[1] == 0xBB)\n        return {start_[3], start_[4]};"),
 ("seen", "src/mapcheck/mapping_check.cpp", "if (!file.cr_only && mark_.seen_line_feed && sniffed.lone_crs() > 0) {", "if (!file.cr_only && sniffed.lone_crs() > 0) {"),
 ("seen", "src/mapcheck/mapping_check.hpp", "file.zero_bytes == 0 && file.lone_crs == 0;", "file.zero_bytes == 0;"),
 ("seen", "src/mapcheck/mapping_check.cpp", "    if (cut_entry == whole_entry && (!cut_entry || (code == whole_code && value == whole_value)))", "    if (cut_entry == whole_entry && (!cut_entry || code == whole_code))"),
 ("seen", "src/mapcheck/mapping_check.cpp", "        if (buffer[i] != 0)\n            whole[n++] = buffer[i];", "        if (buffer[i] != 0 || i > cut)\n            whole[n++] = buffer[i];"),
 ("seen", "src/mapcheck/mapping_check.cpp", "    if (scan.comment || scan.text_size < end) {", "    if (scan.comment) {"),
 ("seen", "src/mapcheck/mapping_check.cpp", "        if (first_cause)\n            plan_.blocking_value = u_plus;", "        plan_.blocking_value = u_plus;"),
 ("seen", "src/mapcheck/mapping_check.cpp", "number = number > 0x10FFFF ? 0x110000 : number;", "number = number > 0x10FFFF ? 0x10FFFF : number;"),
 ("seen", "src/mapcheck/mapping_check.cpp", "        while (end < text_size && hex_digit(text[end]) >= 0)\n            ++end;", ""),
 ("seen", "src/mapcheck/mapping_check.cpp", "    return more > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<std::uint32_t>(more);", "    return static_cast<std::uint32_t>(more);"),
 ("digest", "src/mapcheck/mapping_check.cpp", "    plan_.changed = raw.print() != first;", "    plan_.changed = false;"),
 ("digest", "src/mapcheck/mapping_repair.cpp", "    digesting_source again(original, plan.print.length);\n    text_form_source", "    digesting_source again(original);\n    text_form_source"),
 ("digest", "src/mapcheck/mapping_repair.cpp", "&& (plan.changed || again.overran()", "&& (again.overran()"),
 ("mends", "src/mapcheck/mapping_check.cpp", "    if (mended.odd_byte())\n        refuse(0, refusal::utf16_odd_byte);\n    else if", "    if"),
 ("mends", "src/mapcheck/mapping_check.cpp", "        refuse(mended.first_lone_surrogate_line(), refusal::utf16_lone_surrogate);", "        refuse(0, refusal::utf16_lone_surrogate);"),
 ("forms", "src/mapcheck/text_form.cpp", "if (file.cr_only || (file.lone_crs > 0 && !file.utf16))", "if (file.cr_only || file.lone_crs > 0)"),
 ("forms", "src/mapcheck/text_form.cpp", "    if (start[0] == 0xEF && start[1] == 0xBB && (file.after_utf8_mark[0] != 0 || file.after_utf8_mark[1] != 0))\n        start = file.after_utf8_mark;", ""),
 ("forms", "src/mapcheck/text_form.cpp", "    while (in_end_ < mark_size && !ended_ && error_ == 0) {", "    while (in_end_ < 1 && !ended_ && error_ == 0) {"),
 ("forms", "src/mapcheck/text_form.cpp", "            if (lead_ != 0) {\n                lead_ = 0;\n                lone_surrogate();\n            }", ""),
 ("forms", "src/mapcheck/text_form.cpp", "        value_next_ = !in_value_\n            &&", "        value_next_ ="),
 ("forms", "src/mapcheck/text_form.cpp", "        value_next_ = value_next_ && digit;", "        value_next_ = value_next_ || digit;"),
 ("forms", "src/mapcheck/text_form.cpp", "        number_ = more > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<std::uint32_t>(more);", "        number_ = static_cast<std::uint32_t>(more);"),
 ("forms", "src/mapcheck/text_form.cpp", "for (int shift = 28; shift >= 0; shift -= 4) {", "for (int shift = 12; shift >= 0; shift -= 4) {"),
 ("forms", "src/mapcheck/text_form.cpp", "    } else if (c != ' ' && c != '\\t' && c != carriage_return && c != '\\v' && c != '\\f') {\n        line_start_ = false;\n        value_next_ = false;", "    } else if (c != ' ' && c != '\\t' && c != carriage_return && c != '\\v' && c != '\\f') {\n        line_start_ = false;"),
 ("wording", "src/mapcheck/check_wording.cpp", "            text.number(rest).add(rest == 1 ? more.one : more.many);", "            text.number(rest).add(more.many);"),
 ("wording", "src/mapcheck/check_wording.cpp", "        if (plan.lone_surrogates == 1)", "        if (plan.lone_surrogates <= 2)"),
 ("wording", "src/mapcheck/check_wording.cpp", "    const line_count wrong = file.wrong_values + file.zero_bytes;", "    const line_count wrong = file.wrong_values;"),
 ("wording", "src/mapcheck/check_wording.cpp", "                 \"them as hexadecimal\");\n        if (facts_.repair != refusal::decimal_ambiguous)", "                 \"them as hexadecimal\");\n        if (true)"),
]


EQUIVALENT = {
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
    "bool matches() const { return matches_; }":
        "a short repair comes only from a file that changed, which the second reading's print refuses first",
}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    units = set(sys.argv[2].split(",")) if len(sys.argv) > 2 else None
    tally = collections.OrderedDict()
    survivors = []
    for unit, path, text, fault in FAULTS:
        if units is not None and unit not in units:
            continue
        with open(path, encoding="utf-8") as f:
            original = f.read()
        counts = tally.setdefault(unit, [0, 0])
        if original.count(text) != 1:
            print(f"stale: {path}: {text[:60]!r}")
            continue
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original.replace(text, fault))
            built = subprocess.run(["cmake", "--build", build, "-j"], capture_output=True, text=True)
            caught = built.returncode != 0 or subprocess.run(
                ["ctest", "--test-dir", build, "-j8", "-LE", "wine|dos", "--timeout", "300"],
                capture_output=True, text=True).returncode != 0
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)
        counts[0] += 1
        counts[1] += caught
        if not caught:
            survivors.append((unit, path, text, fault))
    subprocess.run(["cmake", "--build", build, "-j"], capture_output=True)
    for unit, (planted, caught) in tally.items():
        print(f"{unit:10} {caught} of {planted} caught")
    for unit, path, text, fault in survivors:
        why = EQUIVALENT.get(fault, "NOT CAUGHT")
        print(f"survives: {path}: {text[:50]!r} -> {fault[:50]!r}: {why}")
    return 1 if any(EQUIVALENT.get(s[3]) is None for s in survivors) else 0


if __name__ == "__main__":
    sys.exit(main())
