package lumivane.player;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HexFormat;
import java.util.List;

/**
 * The checked-in enciphered code file deciphers (RC4, the template key) to the code that smali
 * assembles from the template's sources now, so sources and template cannot drift apart.
 * smali does not lay out its files the same way twice (pooled parameter lists trade places), so
 * the two files are compared as dexdump disassembles them, without file offsets.
 * Arguments: the freshly assembled dex, the stored classes_reg.dex, the key in hexadecimal, the
 * dexdump program.
 */
public final class TemplateCodeTest {
    static byte[] rc4(byte[] key, byte[] data) {
        int[] s = new int[256];
        for (int i = 0; i < 256; ++i)
            s[i] = i;
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + (key[i % key.length] & 0xff)) & 0xff;
            int t = s[i];
            s[i] = s[j];
            s[j] = t;
        }
        byte[] out = new byte[data.length];
        for (int n = 0, i = 0, j = 0; n < data.length; ++n) {
            i = (i + 1) & 0xff;
            j = (j + s[i]) & 0xff;
            int t = s[i];
            s[i] = s[j];
            s[j] = t;
            out[n] = (byte) (data[n] ^ s[(s[i] + s[j]) & 0xff]);
        }
        return out;
    }

    // The disassembly of a dex without its file name and the file offsets of its items.
    static List<String> disassembly(String dexdump, Path dex) throws Exception {
        Process process = new ProcessBuilder(dexdump, "-d", dex.toString())
                              .redirectErrorStream(true)
                              .start();
        String text = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        if (process.waitFor() != 0)
            throw new IllegalStateException("dexdump failed on " + dex + ":\n" + text);
        List<String> lines = new ArrayList<>();
        for (String line : text.split("\n")) {
            if (line.startsWith("Processing '") || line.startsWith("Opened '"))
                continue;
            lines.add(line.replaceAll("^[0-9a-f]{6}: ", "").replaceAll("\\|\\[[0-9a-f]{6}\\]", "|"));
        }
        return lines;
    }

    public static void main(String[] args) throws Exception {
        Path assembled = Path.of(args[0]);
        byte[] stored = Files.readAllBytes(Path.of(args[1]));
        Path deciphered = File.createTempFile("classes", ".dex").toPath();
        try {
            Files.write(deciphered, rc4(HexFormat.of().parseHex(args[2]), stored));
            List<String> expected = disassembly(args[3], assembled);
            List<String> actual = disassembly(args[3], deciphered);
            if (expected.size() < 10 || !expected.equals(actual)) {
                System.out.println("FAILED: " + args[1] + " does not hold the code assembled from "
                                   + "template/smali; run template/generate.sh");
                System.exit(1);
            }
        } finally {
            Files.deleteIfExists(deciphered);
        }
        System.out.println("template code matches its sources");
    }
}
