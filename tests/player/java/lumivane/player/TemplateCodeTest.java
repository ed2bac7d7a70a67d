package lumivane.player;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.HexFormat;

/**
 * The checked-in enciphered code file deciphers (RC4, the template key) to exactly the dex that
 * smali assembles from the template's sources now, so sources and template cannot drift apart.
 * Arguments: the freshly assembled dex, the stored classes_reg.dex, the key in hexadecimal.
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

    public static void main(String[] args) throws Exception {
        byte[] assembled = Files.readAllBytes(Path.of(args[0]));
        byte[] stored = Files.readAllBytes(Path.of(args[1]));
        byte[] deciphered = rc4(HexFormat.of().parseHex(args[2]), stored);
        if (!Arrays.equals(assembled, deciphered)) {
            System.out.println("FAILED: " + args[1] + " does not hold the code assembled from "
                               + "template/smali; run template/generate.sh");
            System.exit(1);
        }
        System.out.println("template code matches its sources");
    }
}
