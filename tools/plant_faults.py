#!/usr/bin/env python3
"""Plants deliberate faults in the sources, one at a time, and tells which
of them the tests catch: each fault is written into its file, the build
is made, the native tests run (ctest -LE 'wine|dos|browser'; the browser's
are planted by hand), and the file is put back as it was, whatever happens. Run it from the project's root, with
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
 ("pages", "src/codepages/code_pages.cpp", "if (n >= page.record.name_count)", "if (n > page.record.name_count)"),
 ("pages", "src/codepages/code_pages.cpp", "if (i == size || (digits && word[0] == 'l'))", "if (i == size)"),
 ("forms", "src/mapcheck/mended_form.cpp", "if (file.decimal_high <= 127)", "if (file.decimal_high < 127)"),
 ("forms", "src/mapcheck/mended_form.cpp", "if (file.decimal_low >= 128 && file.decimal_high <= 255)", "if (file.decimal_low > 128 && file.decimal_high <= 255)"),
 ("forms", "src/mapcheck/text_form.cpp", "if (dropped_ < utf8_byte_order_mark.size())", "if (dropped_ < utf8_byte_order_mark.size() - 1)"),
 ("forms", "src/mapcheck/mended_form.cpp", "    if (file.mark_before_code)\n        return text_form::without_mark;\n", ""),
 ("forms", "src/mapcheck/mended_form.cpp", "if (file.decimal_high <= 127)", "if (file.decimal_high < 127)"),
 ("forms", "src/mapcheck/mended_form.cpp", "if (file.decimal_low >= 128 && file.decimal_high <= 255)", "if (file.decimal_low > 128 && file.decimal_high <= 255)"),
 ("forms", "src/mapcheck/text_form.cpp", "const std::uint32_t number = pointer ? number_ + 0x80 : number_;", "const std::uint32_t number = pointer ? number_ + 0x7F : number_;"),
 ("forms", "src/mapcheck/mended_form.cpp", "    if (file.mark_before_code)\n        return text_form::without_mark;\n", ""),
 ("forms", "src/mapcheck/mapping_check.cpp", "                facts_.file.mark_before_code = true;", "                plan_.drop_mark = true;"),
 ("wording", "src/mapcheck/check_wording.cpp", "constexpr std::size_t max_note_chars = 160 - 8;", "constexpr std::size_t max_note_chars = 160 - 7;"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (told == listed_differences || text.size() + item.size() > room) {", "if (text.size() + item.size() > room) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "const bool explained = file.looks_decimal() || facts_.of(finding_kind::after_mark).count > 0;", "const bool explained = file.looks_decimal();"),
 ("repair", "src/mapcheck/repair_plan.hpp", "#define MAPCHECK_MAX_INVENTED_CODES 48", "#define MAPCHECK_MAX_INVENTED_CODES 49"),
 ("collect", "src/mapcheck/mapping_check.cpp", "constexpr line_count restart_after = 32;", "constexpr line_count restart_after = 31;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "constexpr std::uint32_t first_trail_byte = 0x40;", "constexpr std::uint32_t first_trail_byte = 0x41;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "hex = hex || is_hex_letter(text[i])", "hex = hex || (is_hex_letter(text[i]) && text[i] != 'f')"),
 ("collect", "src/mapcheck/mapping_check.cpp", "|| text[i] == 'x' || text[i] == 'X';", "|| text[i] == 'x';"),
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
 ("wording", "src/mapcheck/check_wording.cpp", "constexpr line_count double_byte_evidence = 64;", "constexpr line_count double_byte_evidence = 63;"),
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
 ("wrap", "src/platform/line_wrap.hpp", "if (column_ > 0 && column_ + spaces_ + length_ > width) {", "if (column_ > 0 && column_ + spaces_ + length_ >= width) {"),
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
 ("options", "src/command_line.cpp", "    if (option.value == option_spec::value_kind::needed && value[0] == 0)", "    if (value[0] == 0)"),
 ("options", "src/command_line.cpp", "    if (option.value == option_spec::value_kind::needed && value[0] == 0)\n        return fail(mistake::missing_value, word, spelling);\n", ""),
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
 ("mends", "src/mapcheck/mapping_check.cpp", "    } else if (file.missing_codes > 0 && plan_.import_line != 0) {", "    } else if (plan_.import_line != 0) {"),
 ("mends", "src/codepages/code_pages.cpp", "        if (i == size || (digits && word[0] == 'l'))", "        if (i == size)"),
 ("mends", "src/mapcheck/mapping_check.cpp", "    file.utf16 = sniffed.looks_like_utf16() && !in_order;", "    file.utf16 = sniffed.looks_like_utf16();"),
 ("identify", "src/tbl2map/identification.cpp", "for (; told < shown && resembles(nearest[told], values); ++told) {", "for (; told < shown; ++told) {"),
 ("chart", "src/tbl2map/html_chart.cpp", "    case '\\'':\n        return \"&#39;\";\n", ""),
 ("chart", "src/tbl2map/html_chart.cpp", "lines_ < 2 ?", "lines_ < 1 ?"),
 ("chart", "src/tbl2map/html_chart.cpp", "                from = i;\n                line_start_ = false;", "                from = i + 1;\n                line_start_ = false;"),
 ("chart", "src/tbl2map/html_chart.cpp", "(here != there || u != v)", "(u != v)"),
 ("chart", "src/tbl2map/html_chart.cpp", "    if (u == 0 && !ascii)\n        return \"null\";", "    if (u == 0)\n        return \"null\";"),
 ("chart", "src/tbl2map/html_chart.cpp", "std::max<std::size_t>((count + 15) / 16, aligned_entries / 16)", "std::max<std::size_t>(count / 16, aligned_entries / 16)"),
 ("chart", "src/tbl2map/html_chart.cpp", "        if (differing > listed)", "        if (differing >= listed)"),
 ("chart", "src/tbl2map/html_chart.cpp", "if (match.differences == 0 || !resembles(match, values))", "if (!resembles(match, values))"),
 ("chart", "src/tbl2map/html_chart.cpp", "const bool ascii = one.count == aligned_entries;", "const bool ascii = one.count >= aligned_entries;"),
 ("chart", "src/tbl2map/html_chart.cpp", " || count % 16 != 0 ||", " ||"),
 ("chart", "src/tbl2map/html_chart.cpp", "        out.add(\".HTM\\\">\");", "        out.add(\"\\\">\");"),
 ("chart", "src/tbl2map/html_chart.cpp", "        out.add(\"unassigned\");", "        out.add(\"\");"),
 ("chart", "src/tbl2map/tbl2map.cpp", "read_table(paths[1], other_table_bytes)", "read_table(paths[1])"),
 ("mends", "src/mapcheck/text_form.cpp", "        if (c != line_feed)\n            out_[out_end_++] = line_feed;", ""),
 ("mends", "src/mapcheck/text_form.cpp", "        if (unit == 0xFEFF)\n            return; // the byte order mark says the form; UTF-8 needs none", ""),
 ("check", "src/tbl2map/table_check.cpp", "if ((table.size() - table_header.size()) % table_entry_size != 0)", "if ((table.size() - table_header.size()) % table_entry_size > 1)"),
 ("check", "src/tbl2map/table_check.cpp", "if (entry_count(table) > max_listed_entries)", "if (entry_count(table) >= max_listed_entries)"),
 ("check", "src/tbl2map/table_check.cpp", "return entry_value(table[at], table[at + 1]);", "return entry_value(table[at], table[at]);"),
 ("check", "src/tbl2map/table_check.cpp", "if (table.size() < table_header.size() || !std::equal(", "if (table.size() < table_header.size() - 1 || !std::equal("),
 ("listing", "src/tbl2map/mapping_listing.cpp", "    add_page_heading(page, out);\n", ""),
 ("listing", "src/tbl2map/mapping_listing.cpp", "if (i > 0 && column + size > width) {", "if (i > 0 && column + size >= width) {"),
 ("listing", "src/tbl2map/mapping_listing.cpp", "+ (more ? 1 : 0);", ";"),
 ("listing", "src/tbl2map/mapping_listing.cpp", "            column = 3;", "            column = 4;"),
 ("listing", "src/tbl2map/mapping_listing.cpp", "out.add(\" \").add(name.data()).add(more ? \",\" : \"\");", "out.add(\" \").add(name.data()).add(\",\");"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "        if (has_other_names(page)) {\n            out.add(\" (also \");", "        if (true) {\n            out.add(\" (also \");"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "return page.main_names > 1 && code_page_name(page.index, 1, name);", "return page.main_names >= 1 && code_page_name(page.index, 1, name);"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "    if (has_other_names(page)) {\n        add_other_names(page, out);\n        out.add(\", \");\n    }", "    add_other_names(page, out);\n    out.add(\", \");"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "    } while (column < at);", "    } while (column <= at);"),
 ("identify", "src/tbl2map/identification.hpp", "inline constexpr std::size_t neighbour_within = 4;", "inline constexpr std::size_t neighbour_within = 3;"),
 ("identify", "src/tbl2map/identification.cpp", "if (match.differences == 0 || match.differences > neighbour_within)", "if (match.differences == 0 || match.differences >= neighbour_within)"),
 ("identify", "src/tbl2map/identification.cpp", "if (match.differences == 0 || match.differences > neighbour_within)", "if (match.differences > neighbour_within)"),
 ("identify", "src/tbl2map/identification.cpp", "out.add(match.differences == 1 ? \" \" : \"\\n    \");", "out.add(match.differences < 3 ? \" \" : \"\\n    \");"),
 ("identify", "src/tbl2map/identification.cpp", "    for (std::size_t i = 1; i < nearest.size(); ++i) {", "    for (std::size_t i = 2; i < nearest.size(); ++i) {"),
 ("identify", "src/tbl2map/identification.cpp", "constexpr std::size_t weighed = 4;", "constexpr std::size_t weighed = 3;"),
 ("identify", "src/tbl2map/identification.cpp", "        tell_neighbours(values, nearest, page, out);\n", ""),
 ("identify", "src/tbl2map/identification.cpp", "        out.add(\"undefined\");", "        out.add(\"0x0000\");"),
 ("identify", "src/tbl2map/identification.cpp", "    for (std::size_t i = 0; i < told; ++i) {", "    for (std::size_t i = 1; i < told; ++i) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "    if (lead < 0x80) {", "    if (lead <= 0x80) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "} else if (lead >= 0xC2 && lead <= 0xDF) {", "} else if (lead >= 0xC0 && lead <= 0xDF) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "if ((trail == 2 && value < 0x800) || (trail == 3 && value < 0x10000))", "if (trail == 2 && value < 0x800)"),
 ("notations", "src/mapcheck/notation_reader.cpp", "    if (value != 0 || code == 0) {", "    if (value != 0) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "last - first == 64 && page_seen_ && tcl_rows_ < 16) {", "last - first == 64 && page_seen_ && tcl_rows_ <= 16) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "const bool one_way = e.precision == 1 || e.precision == 2;", "const bool one_way = e.precision == 1;"),
 ("notations", "src/mapcheck/notation_reader.cpp", "    if (starts(text, first, end, irreversible))\n        first += sizeof irreversible - 1;\n", ""),
 ("notations", "src/mapcheck/notation_reader.cpp", "        if (e.value_count > 1) {", "        if (e.value_count > 2) {"),
 ("notations", "src/mapcheck/notation_reader.cpp", "    passing_ = !head_whole_ && head_size_ == head_.size();", "    passing_ = false;"),
 ("notations", "src/mapcheck/notation_reader.cpp", "    if (head_size_ == 0 || error_ != 0)", "    if (head_size_ == 0)"),
 ("notations", "src/mapcheck/notation_reader.cpp", "        while (!quoted && to[k] > from[k] && is_blank(text[to[k] - 1]))\n            --to[k];\n", ""),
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
 ("fill", "src/mapcheck/fill_repair.cpp", "    if (result.form != text_form::as_is) {", "    if (false) {"),
 ("fill", "src/mapcheck/fill_repair.cpp", "files.open_again(repair_files::reading::mended_check, result.error);", "files.open_again(repair_files::reading::repair, result.error);"),
 ("fill", "src/mapcheck/fill_repair.cpp", "            result.error = checker.read_error();\n", ""),
 ("fill", "src/mapcheck/fill_repair.cpp", "        report_refusal(plan, report);\n", ""),
 ("fill", "src/mapcheck/fill_repair.cpp", "    report_form(result.form, report);\n", ""),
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
 ("seen", "src/text/text_tools.hpp", "    return more > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<std::uint32_t>(more);", "    return static_cast<std::uint32_t>(more);"),
 ("digest", "src/mapcheck/mapping_check.cpp", "    plan_.changed = raw.print() != first;", "    plan_.changed = false;"),
 ("digest", "src/mapcheck/mapping_repair.cpp", "    digesting_source again(original, plan.print.length);\n    text_form_source", "    digesting_source again(original);\n    text_form_source"),
 ("digest", "src/mapcheck/mapping_repair.cpp", "&& (plan.changed || again.overran()", "&& (again.overran()"),
 ("mends", "src/mapcheck/mapping_check.cpp", "    if (mended.odd_byte())\n        refuse(0, refusal::utf16_odd_byte);\n    else if", "    if"),
 ("mends", "src/mapcheck/mapping_check.cpp", "        refuse(mended.first_lone_surrogate_line(), refusal::utf16_lone_surrogate);", "        refuse(0, refusal::utf16_lone_surrogate);"),
 ("forms", "src/mapcheck/mended_form.cpp", "if (file.cr_only || (file.lone_crs > 0 && !file.utf16))", "if (file.cr_only || file.lone_crs > 0)"),
 ("forms", "src/mapcheck/mended_form.cpp", "    if (start[0] == 0xEF && start[1] == 0xBB && (file.after_utf8_mark[0] != 0 || file.after_utf8_mark[1] != 0))\n        start = file.after_utf8_mark;", ""),
 ("forms", "src/mapcheck/text_form.cpp", "    while (in_end_ < mark_size && !ended_ && error_ == 0) {", "    while (in_end_ < 1 && !ended_ && error_ == 0) {"),
 ("forms", "src/mapcheck/text_form.cpp", "            if (lead_ != 0) {\n                lead_ = 0;\n                lone_surrogate();\n            }", ""),
 ("forms", "src/mapcheck/text_form.cpp", "        value_next_ = !in_value_\n            &&", "        value_next_ ="),
 ("forms", "src/mapcheck/text_form.cpp", "        value_next_ = value_next_ && digit;", "        value_next_ = value_next_ || digit;"),
 ("forms", "src/mapcheck/text_form.cpp", "        number_ = more > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<std::uint32_t>(more);", "        number_ = static_cast<std::uint32_t>(more);"),
 ("forms", "src/mapcheck/text_form.cpp", "    } else if (c != ' ' && c != '\\t' && c != carriage_return && c != '\\v' && c != '\\f') {\n        line_start_ = false;\n        value_next_ = false;", "    } else if (c != ' ' && c != '\\t' && c != carriage_return && c != '\\v' && c != '\\f') {\n        line_start_ = false;"),
 ("wording", "src/mapcheck/check_wording.cpp", "            text.number(rest).add(rest == 1 ? more.one : more.many);", "            text.number(rest).add(more.many);"),
 ("wording", "src/mapcheck/check_wording.cpp", "        if (plan.lone_surrogates == 1)", "        if (plan.lone_surrogates <= 2)"),
 ("wording", "src/mapcheck/check_wording.cpp", "    const line_count wrong = file.wrong_values + file.zero_bytes;", "    const line_count wrong = file.wrong_values;"),
 ("wording", "src/mapcheck/check_wording.cpp", "                 \"them as hexadecimal\");\n        if (facts_.repair != refusal::decimal_ambiguous)", "                 \"them as hexadecimal\");\n        if (true)"),
]


EQUIVALENT = {
    "constexpr std::size_t weighed = 3;":
        "no known page has more than two pages within four codes of it: a fourth place is never reached",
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
                ["ctest", "--test-dir", build, "-j8", "-LE", "wine|dos|browser", "--timeout", "300"],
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
