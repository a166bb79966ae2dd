/* map2tbl for every DOS PC, from the 8088 up, under DOS 2.0 or later: the
 * converter and its system side in one tiny-model .COM, compiled by bcc as
 * 8086 code (dos86.cmake). It takes the command line of the 386 program
 * built from src/main.cpp, writes the same tables, messages and exit
 * statuses, and keeps the same promises for -o: the file is replaced only
 * by a whole table, a name with a wildcard and the mapping file itself are
 * refused, the free space is checked before a byte is written, and the
 * temporary file is removed on Ctrl-C and Ctrl-Break. The end-to-end cases
 * of tests/support/converter_cases.hpp hold both programs to that.
 *
 * bcc is a C compiler of the 1990s: no const, no string concatenation, no
 * inline functions; int is 16 bits. Nothing is allocated: the read block,
 * the output buffer, the line and the words of the command line are static,
 * and the stack follows them (start-up code below). */

#define BLOCK_SIZE 4096
#define OUTPUT_SIZE 2048
#define STACK_SIZE 1024

/* The start-up code, first in the file so that it lies at offset 0x100,
 * where DOS starts a .COM; and the routines that only assembly can write.
 * CS, DS, ES and SS all hold the program's one segment throughout. */
#asm
	.text
	export	_start
_start:
	cld
	mov	ah,#$30
	int	$21
	cmp	al,#2
	jae	dos_2
	mov	dx,#old_dos_text
	mov	ah,#9
	int	$21
	int	$20
dos_2:
	mov	dl,al
	mov	ax,#__end+STACK_SIZE+15
	mov	cl,#4
	shr	ax,cl
	mov	bx,cs
	add	ax,bx
	cmp	ax,[2]
	ja	no_memory
	mov	sp,#__end+STACK_SIZE
	mov	di,#__edata
	mov	cx,#__end
	sub	cx,di
	xor	al,al
	rep
	stosb
	mov	[_dos_major],dl
	call	_main
	mov	ah,#$4C
	int	$21
no_memory:
	mov	dx,#no_memory_text
	mov	cx,#no_memory_end-no_memory_text
	mov	bx,#2
	mov	ah,#$40
	int	$21
	mov	ax,#$4C01
	int	$21

! The start-up code's messages, told before the C code runs; and the end
! of the code, where the check of its instructions stops (dos86.cmake).
	.data
old_dos_text:
	.ascii	"map2tbl: needs DOS 2.0 or later"
	.byte	13,10,$24
no_memory_text:
	.ascii	"map2tbl: not enough memory"
	.byte	13,10
no_memory_end:
	.word	__etext
	.text

! int dos(struct registers *r): calls DOS with the registers of r, and
! stores AX, BX, CX and DX back; gives 0 when DOS tells an error (carry).
	export	_dos
_dos:
	push	bp
	mov	bp,sp
	push	si
	push	di
	mov	bx,4[bp]
	push	bx
	mov	ax,[bx]
	mov	cx,4[bx]
	mov	dx,6[bx]
	mov	si,8[bx]
	mov	di,10[bx]
	mov	bx,2[bx]
	int	$21
	mov	bp,bx
	pop	bx
	mov	[bx],ax
	mov	2[bx],bp
	mov	4[bx],cx
	mov	6[bx],dx
	mov	ax,#0
	jc	dos_failed
	inc	ax
dos_failed:
	pop	di
	pop	si
	pop	bp
	ret

! free_space(struct registers *r, unsigned *room): room gets the free bytes
! that DOS tells in r, sectors per cluster times bytes per sector times
! free clusters: the low 32 bits of the product.
	export	_free_space
_free_space:
	push	bp
	mov	bp,sp
	push	si
	push	di
	mov	si,4[bp]
	mov	ax,[si]
	mul	word ptr 2[si]
	mov	di,dx
	mul	word ptr 4[si]
	mov	bx,ax
	mov	cx,dx
	mov	ax,di
	mul	word ptr 4[si]
	add	ax,cx
	mov	si,6[bp]
	mov	[si],bx
	mov	2[si],ax
	pop	di
	pop	si
	pop	bp
	ret

! catch_break(): from now on Ctrl-C and Ctrl-Break call on_break before
! DOS ends the program; DOS puts back its own handler when it ends.
	export	_catch_break
_catch_break:
	mov	dx,#break_handler
	mov	ax,#$2523
	int	$21
	ret

! DOS calls int 23h with the registers of the DOS call that saw the key,
! so DS, ES and SS hold the program's segment. A far return that leaves
! the flags on the stack ends the program: DOS 2 sees the stack moved,
! DOS 3 and later the carry set.
break_handler:
	push	ax
	push	bx
	push	cx
	push	dx
	push	si
	push	di
	push	bp
	cld
	call	_on_break
	pop	bp
	pop	di
	pop	si
	pop	dx
	pop	cx
	pop	bx
	pop	ax
	stc
	retf
#endasm

struct registers {
    unsigned ax;
    unsigned bx;
    unsigned cx;
    unsigned dx;
    unsigned si;
    unsigned di;
};

int dos();
void catch_break();
void free_space();

unsigned char dos_major;

/* DOS error codes, and those that the messages of -o add. */
#define invalid_drive 0x0F
#define file_not_found 0x02
#define path_not_found 0x03
#define access_denied 0x05
#define disk_full 0x27
#define file_exists 0x50
#define output_is_folder -2
#define output_is_read_only -3
#define output_has_wildcard -4
#define output_is_input -5
#define output_names_taken -6

#define status_written 0
#define status_failed 1

#define standard_output 1
#define standard_error 2

#define carriage_return 13
#define line_feed 10
#define end_of_file_mark 26
#define comment_mark '#'

/* The words of DOS's error codes. */
static int error_codes[] = {0x01, file_not_found, path_not_found, 0x04, access_denied, 0x06, 0x08, invalid_drive,
    0x13, 0x15, 0x17, 0x19, 0x1D, 0x1E, 0x1F, 0x20, 0x21, disk_full, file_exists, 0};
static char *error_texts[] = {"invalid function", "file not found", "path not found", "too many open files",
    "access denied", "invalid handle", "not enough memory", "invalid drive", "disk write-protected",
    "drive not ready", "data error", "seek error", "write fault", "read fault", "general failure",
    "sharing violation", "lock violation", "disk full", "file exists", "unknown error"};

static char *error_text(error) int error;
{
    register int i;
    for (i = 0; error_codes[i] != 0 && error_codes[i] != error; ++i)
        ;
    return error_texts[i];
}

static unsigned length_of(text) char *text;
{
    register char *p;
    for (p = text; *p != 0; ++p)
        ;
    return p - text;
}

static int is_word(word, text) char *word; char *text;
{
    while (*text != 0)
        if (*word++ != *text++)
            return 0;
    return *word == 0;
}

static int begins_with(word, text) char *word; char *text;
{
    while (*text != 0)
        if (*word++ != *text++)
            return 0;
    return 1;
}

/* Writes size bytes; gives 0 or DOS's error, and a full disk where DOS
 * stores fewer bytes than asked. */
static int write_all(handle, data, size) unsigned handle; unsigned char *data; unsigned size;
{
    struct registers r;
    while (size > 0) {
        r.ax = 0x4000;
        r.bx = handle;
        r.cx = size;
        r.dx = (unsigned)data;
        if (!dos(&r))
            return r.ax;
        if (r.ax == 0 || r.ax < size)
            return disk_full;
        data += r.ax;
        size -= r.ax;
    }
    return 0;
}

/* Messages: pieces gathered in one store and written in one go, each line
 * feed that no CR stands before made CR LF, as DOS shows text. */
static unsigned char message_text[256];
static unsigned message_used;
static unsigned message_handle;
static int message_error;
static int message_last;

static void start_message(handle) unsigned handle;
{
    message_handle = handle;
    message_used = 0;
    message_error = 0;
    message_last = 0;
}

static void flush_message()
{
    if (message_error == 0 && message_used > 0)
        message_error = write_all(message_handle, message_text, message_used);
    message_used = 0;
}

static void add_char(c) int c;
{
    if (message_used + 2 > sizeof message_text)
        flush_message();
    if (c == line_feed && message_last != carriage_return)
        message_text[message_used++] = carriage_return;
    message_text[message_used++] = c;
    message_last = c;
}

static void add(text) char *text;
{
    while (*text != 0)
        add_char(*text++);
}

/* Writes what is held; gives 0 or the error of the first write that
 * failed. */
static int send_message()
{
    flush_message();
    return message_error;
}

static char program[] = "map2tbl";
static char usage_line[] = "usage: map2tbl MAPFILE > TABLE, or map2tbl -o TABLE MAPFILE\n";

/* "map2tbl: cannot VERB NAME: ERROR" */
static void report_failure(verb, name, error) char *verb; char *name; int error;
{
    start_message(standard_error);
    add(program);
    add(": cannot ");
    add(verb);
    if (name != 0) {
        add(" ");
        add(name);
    }
    add(": ");
    add(error_text(error));
    add("\n");
    send_message();
}

/* Sends the message to standard output; false, told, when it fails. */
static int send_output()
{
    int error;
    error = send_message();
    if (error != 0)
        report_failure("write standard output", (char *)0, error);
    return error == 0;
}

static int show_help()
{
    start_message(standard_output);
    add(usage_line);
    add("Converts a code page mapping file into a code table on standard output.\n");
    add("With -o TABLE it writes TABLE, and replaces it only when all was written.\n");
    add("ERRORLEVEL 0: the whole table was written; 1: it was not.\n");
    return send_output() ? status_written : status_failed;
}

static int show_version()
{
    start_message(standard_output);
    add(program);
    add(" ");
    add(MAP2TBL_VERSION);
    add("\n");
    return send_output() ? status_written : status_failed;
}

/* The words of the command tail at offset 0x80 of the program segment
 * prefix, as the 386 program reads them (platform/dos/command_tail.hpp):
 * parted by blanks and tabs, a double quote starting or ending a part in
 * which they are kept, the quotes dropped. */
static char words[129];
static char *argv[66];
static int argc;

static void split_command_tail()
{
    register unsigned char *text;
    unsigned length;
    unsigned i;
    unsigned out;
    int in_word;
    int quoted;
    unsigned char c;

    text = (unsigned char *)0x81;
    length = *(unsigned char *)0x80;
    if (length > 127)
        length = 127;
    argc = 1;
    argv[0] = "";
    out = 0;
    in_word = 0;
    quoted = 0;
    for (i = 0; i < length && text[i] != carriage_return; ++i) {
        c = text[i];
        if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word)
                words[out++] = 0;
            in_word = 0;
            continue;
        }
        if (!in_word)
            argv[argc++] = &words[out];
        in_word = 1;
        if (c == '"')
            quoted = !quoted;
        else
            words[out++] = c;
    }
    if (in_word)
        words[out] = 0;
    argv[argc] = 0;
}

static int attributes_of(name) char *name;
{
    struct registers r;
    r.ax = 0x4300;
    r.dx = (unsigned)name;
    return dos(&r) ? (int)(r.cx & 0xFF) : -1;
}

#define read_only_attribute 0x01
#define folder_attribute 0x10

static void close_file(handle) unsigned handle;
{
    struct registers r;
    r.ax = 0x3E00;
    r.bx = handle;
    dos(&r);
}

static void remove_file(name) char *name;
{
    struct registers r;
    r.ax = 0x4100;
    r.dx = (unsigned)name;
    dos(&r);
}

/* The mapping file, read in blocks: every CR is dropped and the first 0x1A
 * ends the input. */
static unsigned char block[BLOCK_SIZE];
static unsigned file_1;
static unsigned char *pos_;
static unsigned char *end_;
static int reading;
static int read_error;

/* Reads at most size bytes into data; gives their number, 0 at the end and
 * after a failure, which read_error then tells. */
static unsigned read_some(data, size) unsigned char *data; unsigned size;
{
    struct registers r;
    r.ax = 0x3F00;
    r.bx = file_1;
    r.cx = size;
    r.dx = (unsigned)data;
    if (!dos(&r)) {
        read_error = r.ax;
        reading = 0;
        return 0;
    }
    if (r.ax == 0)
        reading = 0;
    return r.ax;
}

/* The first bytes of the file, up to a 0x1A, in the block: at least the
 * size of a table's header where the file has so many, however few bytes
 * each read gives. The lines are then read from them on. */
static unsigned first_bytes()
{
    register unsigned char *p;
    unsigned count;
    count = 0;
    while (reading && count < 13)
        count += read_some(block + count, BLOCK_SIZE - count);
    pos_ = block;
    end_ = block + count;
    for (p = block; p != end_; ++p) {
        if (*p == end_of_file_mark) {
            end_ = p;
            reading = 0;
            break;
        }
    }
    return end_ - block;
}

/* One mapping line and its zero byte: the characters up to and with the
 * next line feed, or the next 254, whichever is shorter. */
#define max_line_chars 254
static unsigned char buffer[max_line_chars + 1];

/* Reads the next mapping line into buffer; false when no character is
 * left, and when reading failed, which drops the line it cut short. The
 * loop goes over the bytes that can still join the line without a check
 * of the line's room, and looks closer only at control characters. */
static int read_mapping_line()
{
    register unsigned char *p;
    register unsigned char *ind;
    unsigned char *stop;
    unsigned room;
    unsigned char c;

    p = pos_;
    ind = buffer;
    for (;;) {
        if (p == end_) {
            if (!reading)
                break;
            end_ = block + read_some(block, BLOCK_SIZE);
            p = block;
            if (p == end_)
                break;
        }
        room = buffer + max_line_chars - ind;
        stop = end_;
        if ((unsigned)(stop - p) > room)
            stop = p + room;
        while (p != stop) {
            c = *p++;
            if (c < ' ') {
                if (c == carriage_return)
                    continue;
                if (c == end_of_file_mark) {
                    end_ = --p;
                    reading = 0;
                    break;
                }
                if (c == line_feed) {
                    *ind++ = c;
                    *ind = 0;
                    pos_ = p;
                    return 1;
                }
            }
            *ind++ = c;
        }
        if (ind == buffer + max_line_chars) {
            *ind = 0;
            pos_ = p;
            return 1;
        }
    }
    *ind = 0;
    pos_ = p;
    return ind != buffer && read_error == 0;
}

/* The field scanner's classes of characters: a hexadecimal digit's value,
 * white space (tab to CR, blank), or anything else. */
#define white 16
#define other 32
static unsigned char classes[256];

static void make_classes()
{
    register unsigned c;
    for (c = 0; c < 256; ++c)
        classes[c] = other;
    for (c = 0; c < 10; ++c)
        classes['0' + c] = c;
    for (c = 0; c < 6; ++c) {
        classes['a' + c] = 10 + c;
        classes['A' + c] = 10 + c;
    }
    for (c = 9; c <= 13; ++c)
        classes[c] = white;
    classes[' '] = white;
}

/* Scans one field at p: white space, an optional sign, an optional "0x"
 * or "0X", hexadecimal digits. Stores the number modulo 65536 in *value.
 * A number that reaches 2^32, its ninth digit after the leading zeros,
 * ends with that digit and gives 0xFFFF, 0 when negated. Gives where the
 * scan stopped, or null, leaving *value alone, when neither a prefix nor
 * a digit follows the white space and the sign. */
static unsigned char *scan_field(p, value) register unsigned char *p; unsigned *value;
{
    int negative;
    unsigned number;
    unsigned digits;
    unsigned char d;

    while (classes[*p] == white)
        ++p;
    negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p == '0' && (p[1] | 0x20) == 'x')
        p += 2;
    else if (classes[*p] >= white)
        return (unsigned char *)0;
    number = 0;
    digits = 0;
    while ((d = classes[*p]) < white) {
        ++p;
        if (digits != 0 || d != 0) {
            if (++digits == 9) {
                *value = negative ? 0 : 0xFFFF;
                return p;
            }
        }
        number = (number << 4) | d;
    }
    *value = negative ? 0 - number : number;
    return p;
}

/* Scans the mapping line in buffer as two fields, up to its first '#' or
 * zero byte, the first into char_nr and the second into uni_symb, each 0
 * unless its field was read; false when the text is empty. */
static int char_nr;
static unsigned uni_symb;

static int scan_mapping_line()
{
    unsigned char *next;
    unsigned first;
    unsigned second;

    if (buffer[0] == 0 || buffer[0] == comment_mark)
        return 0;
    first = 0;
    second = 0;
    next = scan_field(buffer, &first);
    if (next != 0)
        scan_field(next, &second);
    char_nr = (int)first;
    uni_symb = second;
    return 1;
}

/* The -o file: a temporary file in the folder of the file it is to
 * become, M2Tnnnnn.TMP, which takes its name once the whole table is in
 * it; or a device (NUL, CON, PRN), written directly. */
static char *target;
static char folder[130];
static char temporary[146];
static int table_handle = -1;
static int direct;
static int folder_failed;
/* The bytes that the drive can still take, low half first. */
static unsigned room[2];

/* Set while a temporary file is open, for Ctrl-C and Ctrl-Break. */
static int pending;
static int catching;

void on_break()
{
    if (pending) {
        pending = 0;
        close_file(table_handle);
        remove_file(temporary);
    }
}

#define temporary_names_tried 1000

static int is_path_separator(c) int c;
{
    return c == '/' || c == '\\' || c == ':';
}

static unsigned folder_part(name) char *name;
{
    unsigned length;
    unsigned part;
    part = 0;
    for (length = 0; name[length] != 0; ++length)
        if (is_path_separator(name[length]))
            part = length + 1;
    return part;
}

/* The folder of name as a message names it: without its last separator,
 * but a root whole, and "." for a name without a folder. */
static void folder_name(name) char *name;
{
    unsigned part;
    unsigned i;
    part = folder_part(name);
    if (part > 1 && name[part - 1] != ':' && !(part == 3 && name[1] == ':'))
        --part;
    if (part == 0) {
        folder[0] = '.';
        folder[1] = 0;
        return;
    }
    for (i = 0; i < part; ++i)
        folder[i] = name[i];
    folder[part] = 0;
}

static unsigned powers_of_ten[] = {10000, 1000, 100, 10, 1};

/* The name of temporary file number, in the folder of name, into out. */
static void temporary_name(name, number, out) char *name; unsigned number; char *out;
{
    unsigned part;
    unsigned i;
    part = folder_part(name);
    for (i = 0; i < part; ++i)
        out[i] = name[i];
    out += part;
    out[0] = 'M';
    out[1] = '2';
    out[2] = 'T';
    for (i = 0; i < 5; ++i) {
        out[3 + i] = '0';
        while (number >= powers_of_ten[i]) {
            number -= powers_of_ten[i];
            ++out[3 + i];
        }
    }
    out[8] = '.';
    out[9] = 'T';
    out[10] = 'M';
    out[11] = 'P';
    out[12] = 0;
}

static int open_temporary()
{
    struct registers r;
    unsigned i;
    for (i = 0; i < temporary_names_tried; ++i) {
        temporary_name(target, i, temporary);
        if (dos_major >= 3) {
            /* Create a new file: fails where one has the name. */
            r.ax = 0x5B00;
        } else {
            /* DOS 2 has no such call: a name that a file has is taken. */
            if (attributes_of(temporary) >= 0)
                continue;
            r.ax = 0x3C00;
        }
        r.cx = 0;
        r.dx = (unsigned)temporary;
        if (dos(&r)) {
            table_handle = r.ax;
            if (!catching)
                catch_break();
            catching = 1;
            pending = 1;
            return 0;
        }
        /* A DOS may tell a taken name as denied access; a folder that
         * cannot take a file (a full root, a CD-ROM) is denied without
         * one, or told as a file not found. */
        if ((r.ax == access_denied || r.ax == file_not_found) && attributes_of(temporary) < 0) {
            folder_failed = 1;
            return access_denied;
        }
        if (r.ax != file_exists && r.ax != access_denied)
            return r.ax;
    }
    return output_names_taken;
}

static int open_table(name) char *name;
{
    struct registers r;
    char *c;
    int attributes;
    unsigned drive;

    target = name;
    /* A wildcard would have DOS take a name of its own choosing, and
     * delete another file than the one meant. */
    for (c = name; *c != 0; ++c)
        if (*c == '*' || *c == '?')
            return output_has_wildcard;
    attributes = attributes_of(name);
    if (attributes >= 0 && (attributes & folder_attribute) != 0)
        return output_is_folder;
    if (attributes >= 0 && (attributes & read_only_attribute) != 0)
        return output_is_read_only;
    /* A device in any folder: nothing to replace. */
    r.ax = 0x3D01;
    r.dx = (unsigned)name;
    if (dos(&r)) {
        table_handle = r.ax;
        r.ax = 0x4400;
        r.bx = table_handle;
        if (dos(&r) && (r.dx & 0x80) != 0) {
            direct = 1;
            return 0;
        }
        close_file(table_handle);
        table_handle = -1;
    }
    folder_name(name);
    /* The room on the drive, which the new file must fit in beside the
     * old one: DOS deletes the old one before the new one takes its name. */
    drive = 0;
    if (name[0] != 0 && name[1] == ':')
        drive = (name[0] & 0xDF) - 'A' + 1;
    r.ax = 0x3600;
    r.dx = drive;
    dos(&r);
    if (r.ax == 0xFFFF)
        return invalid_drive;
    free_space(&r, room);
    return open_temporary();
}

/* Some DOS report as written what a full disk did not store: the room is
 * told before, and counted. */
static int write_table_file(data, size) unsigned char *data; unsigned size;
{
    if (!direct) {
        if (room[1] == 0 && size > room[0])
            return disk_full;
        if (size > room[0])
            --room[1];
        room[0] -= size;
    }
    return write_all(table_handle, data, size);
}

static int commit_table()
{
    struct registers r;
    int error;

    pending = 0;
    r.ax = 0x3E00;
    r.bx = table_handle;
    error = dos(&r) ? 0 : r.ax;
    table_handle = -1;
    if (direct)
        return error;
    /* DOS renames onto no existing file: the old one goes first, and only
     * this step can leave no file of the name. */
    r.ax = 0x4100;
    r.dx = (unsigned)target;
    if (error == 0 && !dos(&r) && r.ax != file_not_found)
        error = r.ax;
    if (error == 0) {
        r.ax = 0x5600;
        r.dx = (unsigned)temporary;
        r.di = (unsigned)target;
        if (!dos(&r))
            error = r.ax;
    }
    if (error != 0)
        remove_file(temporary);
    return error;
}

static void abandon_table()
{
    pending = 0;
    if (table_handle >= 0) {
        close_file(table_handle);
        table_handle = -1;
        if (!direct)
            remove_file(temporary);
    }
}

/* The name by which DOS knows the file called name, whatever drive, folder
 * and spelling take to it (DOS 3 and later), into out, 128 bytes; false
 * when DOS cannot tell. */
static int true_name(name, out) char *name; char *out;
{
    struct registers r;
    r.ax = 0x6000;
    r.si = (unsigned)name;
    r.di = (unsigned)out;
    return dos(&r);
}

static int upper(c) int c;
{
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}

#define full_name_size 200

/* DOS 2 has no true name: the name from the root of its drive, in
 * capitals, with the current folder before a name that does not start at
 * the root, "." and ".." gone, and '\\' between the parts, into out, which
 * holds full_name_size bytes; false when it does not fit or DOS cannot
 * tell the current folder. */
static int full_name(name, out) char *name; char *out;
{
    struct registers r;
    register char *p;
    register char *o;
    char *part;
    unsigned drive;

    p = name;
    if (p[0] != 0 && p[1] == ':') {
        drive = upper(p[0]) - 'A';
        p += 2;
    } else {
        r.ax = 0x1900;
        dos(&r);
        drive = r.ax & 0xFF;
    }
    out[0] = 'A' + drive;
    out[1] = ':';
    out[2] = '\\';
    out[3] = 0;
    o = out + 3;
    if (*p != '\\' && *p != '/') {
        /* The current folder, 64 bytes at most, without its root. */
        r.ax = 0x4700;
        r.dx = drive + 1;
        r.si = (unsigned)(out + 3);
        if (!dos(&r))
            return 0;
        for (; *o != 0; ++o)
            *o = upper(*o);
    }
    while (*p != 0) {
        while (*p == '\\' || *p == '/')
            ++p;
        if (*p == 0)
            break;
        part = p;
        while (*p != 0 && *p != '\\' && *p != '/')
            ++p;
        if (p - part == 1 && part[0] == '.')
            continue;
        if (p - part == 2 && part[0] == '.' && part[1] == '.') {
            while (o > out + 3 && *--o != '\\')
                ;
            continue;
        }
        if (o + (p - part) + 2 > out + full_name_size)
            return 0;
        if (o > out + 3)
            *o++ = '\\';
        while (part != p)
            *o++ = upper(*part++);
    }
    *o = 0;
    return 1;
}

static char first_true[full_name_size];
static char second_true[full_name_size];

/* True when the names a and b, both of files that exist, take to the same
 * file: the names by which DOS knows them, or on DOS 2 their full names. */
static int same_file(a, b) char *a; char *b;
{
    register char *p;
    register char *q;
    if (attributes_of(a) < 0 || attributes_of(b) < 0)
        return 0;
    if (dos_major >= 3) {
        if (!true_name(a, first_true) || !true_name(b, second_true))
            return 0;
    } else if (!full_name(a, first_true) || !full_name(b, second_true)) {
        return 0;
    }
    for (p = first_true, q = second_true; *p == *q; ++p, ++q)
        if (*p == 0)
            return 1;
    return 0;
}

/* "map2tbl: cannot write NAME: WHY" */
static void report_output_failure(name, error, input) char *name; int error; char *input;
{
    char first[16];
    char last[16];

    start_message(standard_error);
    add(program);
    add(": cannot write ");
    add(name);
    add(": ");
    if (error == output_is_folder) {
        add("it is a folder");
    } else if (error == output_is_read_only) {
        add("it is read-only");
    } else if (error == output_has_wildcard) {
        add("a name to write may not hold * or ?");
    } else if (error == output_is_input) {
        add("it is the mapping file ");
        add(input);
    } else if (error == output_names_taken) {
        temporary_name("", 0, first);
        temporary_name("", temporary_names_tried - 1, last);
        add("the temporary names ");
        add(first);
        add(" to ");
        add(last);
        add(" in the folder ");
        add(folder);
        add(" are all taken");
    } else {
        if (folder_failed) {
            add("cannot make a file in the folder ");
            add(folder);
            add(": ");
        }
        add(error_text(error));
    }
    add("\n");
    send_message();
}

/* The table: its header, then one entry, low byte first, for each line
 * whose code is 0x80 or more as a signed 16-bit number, in file order. */
static unsigned char table_header[13] = {'U', 'n', 'i', 'c', 'o', 'd', 'e', ' ', '(', ')', 13, 10, 1};
static unsigned char output_buffer[OUTPUT_SIZE];
static unsigned used;
static int out_error;
static int to_file;

static void flush_table()
{
    if (out_error == 0 && used > 0)
        out_error = to_file ? write_table_file(output_buffer, used) : write_all(standard_output, output_buffer, used);
    used = 0;
}

static void convert()
{
    register unsigned i;
    for (i = 0; i < 13; ++i)
        output_buffer[i] = table_header[i];
    used = 13;
    while (read_mapping_line()) {
        if (scan_mapping_line() && char_nr >= 0x80) {
            if (used + 2 > OUTPUT_SIZE) {
                flush_table();
                if (out_error != 0)
                    break;
            }
            output_buffer[used] = uni_symb;
            output_buffer[used + 1] = uni_symb >> 8;
            used += 2;
        }
    }
    flush_table();
}

/* A character device (console, printer) as standard output gets raw mode,
 * in which DOS passes every byte; a file is never translated. */
static void set_binary_output()
{
    struct registers r;
    r.ax = 0x4400;
    r.bx = standard_output;
    if (dos(&r) && (r.dx & 0x80) != 0) {
        r.ax = 0x4401;
        r.bx = standard_output;
        r.dx = (r.dx & 0xFF) | 0x20;
        dos(&r);
    }
}

static void tell_usage()
{
    add("\n");
    add(usage_line);
    send_message();
}

int main()
{
    struct registers r;
    char *path;
    char *word;
    char *rest;
    char *spelling;
    char *table_name;
    int words_before;
    int at;
    int words_only;
    int status;
    int error;

    split_command_tail();
    /* The last word is the mapping file's name whatever it is. */
    if (argc < 2) {
        start_message(standard_error);
        add("map2tbl: no mapping file given");
        tell_usage();
        return status_failed;
    }
    path = argv[argc - 1];
    set_binary_output();
    /* No file can be called /?, and it is how users ask for help. */
    if (is_word(path, "/?"))
        return show_help();

    /* Of the words before the last, -o FILE names the table's file, and the
     * others are ignored, as they always were. */
    table_name = 0;
    words_before = argc - 1;
    words_only = 0;
    for (at = 1; at < words_before;) {
        word = argv[at++];
        if (words_only || word[0] != '-' || word[1] == 0)
            continue;
        if (is_word(word, "--")) {
            words_only = 1;
            continue;
        }
        if (begins_with(word, "-o"))
            spelling = "-o";
        else if (begins_with(word, "--output"))
            spelling = "--output";
        else
            continue;
        rest = word + length_of(spelling);
        if (*rest == 0) {
            /* Before the last word it needs a word of its own. */
            if (at == words_before)
                continue;
            rest = argv[at++];
        } else if (spelling[1] == '-') {
            if (*rest != '=')
                continue;
            ++rest;
        }
        if (*rest == 0) {
            start_message(standard_error);
            add(program);
            add(": ");
            add(spelling);
            add(" needs the name of the file to write");
            tell_usage();
            return status_failed;
        }
        table_name = rest;
    }

    /* A directory cannot be read as a file: refused like one that cannot
     * be opened. */
    error = attributes_of(path);
    if (error >= 0 && (error & folder_attribute) != 0) {
        error = access_denied;
    } else {
        r.ax = 0x3D00;
        r.dx = (unsigned)path;
        error = dos(&r) ? 0 : r.ax;
        file_1 = r.ax;
    }
    if (error != 0) {
        /* What a last word that names no file asks for. */
        if (is_word(path, "--help") || is_word(path, "-h"))
            return show_help();
        if (is_word(path, "--version"))
            return show_version();
        start_message(standard_output);
        add("Cannot open ");
        add(path);
        add(" for reading\r\n");
        error = send_message();
        if (error != 0)
            report_failure("write standard output", (char *)0, error);
        return status_failed;
    }

    /* A code table read as a mapping file gives a table of no entries: it
     * is refused before a byte is written or a file replaced, as the words
     * were likely given the wrong way round. */
    reading = 1;
    if (first_bytes() >= 13) {
        for (at = 0; at < 13 && block[at] == table_header[at]; ++at)
            ;
        if (at == 13) {
            start_message(standard_error);
            add(program);
            add(": ");
            add(path);
            add(" is a code table, not a mapping file\n");
            send_message();
            return status_failed;
        }
    }

    /* With -o the table goes to a temporary file that takes the name of
     * TABLE only once the whole table is in it; never over its own mapping
     * file. */
    if (table_name != 0) {
        error = same_file(table_name, path) ? output_is_input : open_table(table_name);
        if (error != 0) {
            report_output_failure(table_name, error, path);
            return status_failed;
        }
        to_file = 1;
    }
    make_classes();
    convert();
    close_file(file_1);

    status = status_written;
    if (read_error != 0) {
        report_failure("read", path, read_error);
        status = status_failed;
    }
    if (out_error != 0) {
        if (table_name != 0)
            report_output_failure(table_name, out_error, path);
        else
            report_failure("write standard output", (char *)0, out_error);
        status = status_failed;
    }
    if (status == status_written && table_name != 0) {
        error = commit_table();
        if (error != 0) {
            report_output_failure(table_name, error, path);
            status = status_failed;
        }
    }
    abandon_table();
    return status;
}
