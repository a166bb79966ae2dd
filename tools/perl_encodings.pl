# Lists Perl's Encode encodings for tools/code_page_sources.py: a line to
# each that decodes every byte alone, its name, the aliases that name it
# alone and the values of the bytes 0x00 to 0xFF in hexadecimal ("-" where
# it decodes none, or decodes a character that it writes otherwise, as
# MIME-B and UTF-7 give a byte its Latin-1 value), separated by tabs, and a
# fourth field, "multi-byte", for one that writes a character as more than
# one byte, which is no code page.
#
#     perl tools/perl_encodings.pl
use strict; use warnings; use Encode; use Encode::Alias;
Encode::Alias->init_aliases() if Encode::Alias->can('init_aliases');
my %aliases;
my @a = @Encode::Alias::Alias;
for (my $i = 0; $i + 1 < @a; $i += 2) {
    my ($from, $to) = ($a[$i], $a[$i+1]);
    my @names;
    if (ref $from eq 'Regexp') {
        my $s = "$from";
        push @names, $1 if $s =~ /^\(\?\^i?:\^([A-Za-z0-9_.:+-]+)\$\)$/;
    } elsif (!ref $from) { push @names, $from; }
    for my $n (@names) { my $e = find_encoding($n); push @{$aliases{$e->name}}, $n if $e && ref $e ne 'CODE'; }
}
# Encode takes "winlatin1" and its kind for the Windows pages.
for my $win (sort keys %Encode::Alias::Winlatin2cp) {
    my $e = find_encoding("win$win");
    push @{$aliases{$e->name}}, "win$win" if $e;
}
for my $name (Encode->encodings(":all")) {
    my $e = find_encoding($name) or next;
    next unless $e->can('decode');
    my @v;
    my $single = 1;
    for my $b (0..255) {
        my $s = eval { $e->decode(chr($b), Encode::FB_QUIET) };
        if (!defined $s || length($s) == 0) { push @v, '-'; }
        elsif (length($s) == 1) {
            my $back = $e->can('encode') ? eval { $e->encode("$s", Encode::FB_QUIET) } : chr($b);
            push @v, defined $back && $back eq chr($b) ? sprintf('%x', ord($s)) : '-';
        }
        else { $single = 0; last; }
    }
    next unless $single;
    my $multi = 0;
    if ($e->can('encode')) {
        for my $probe (0xE9, 0x416, 0x5D0, 0x20AC, 0x3042, 0x4E00, 0xAC00) {
            my $bytes = eval { $e->encode(chr($probe), Encode::FB_QUIET) };
            $multi = 1 if defined $bytes && length($bytes) > 1;
        }
    }
    print join("\t", $e->name, join(' ', @{$aliases{$e->name} || []}), join(' ', @v), $multi ? ('multi-byte') : ()),
        "\n";
}
