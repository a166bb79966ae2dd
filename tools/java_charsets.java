// Lists Java's charsets that decode each byte alone as at most one
// character, for tools/code_page_sources.py: a line to each, its name, its
// aliases and the values of the bytes 0x00 to 0xFF in hexadecimal ("-"
// where it decodes none), separated by tabs, and a fourth field,
// "multi-byte", for a charset that writes a character as more than one
// byte or cannot write at all (x-JISAutoDetect), which is no code page.
//
//     java tools/java_charsets.java
import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.*;

public class JavaCharsets {
    public static void main(String[] args) {
        for (Charset cs : Charset.availableCharsets().values()) {
            // Multi-byte charsets decode single bytes too; they are no code pages.
            boolean multi = !cs.canEncode() || cs.newEncoder().maxBytesPerChar() > 1.0f;
            StringBuilder line = new StringBuilder(cs.name());
            line.append('\t').append(String.join(" ", cs.aliases()));
            boolean single = true;
            StringBuilder values = new StringBuilder();
            for (int b = 0; b < 256 && single; ++b) {
                CharsetDecoder d = cs.newDecoder().onMalformedInput(CodingErrorAction.REPORT).onUnmappableCharacter(CodingErrorAction.REPORT);
                try {
                    CharBuffer out = d.decode(ByteBuffer.wrap(new byte[] {(byte) b}));
                    if (out.length() == 1) values.append(' ').append(Integer.toHexString(out.charAt(0)));
                    else if (out.length() == 0) values.append(" -");
                    else single = false;
                } catch (CharacterCodingException e) {
                    values.append(" -");
                }
            }
            if (single) System.out.println(line + "\t" + values.toString().trim() + (multi ? "\tmulti-byte" : ""));
        }
    }
}
