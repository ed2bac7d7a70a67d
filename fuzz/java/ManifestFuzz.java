package lumivane.tools;

import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;

/**
 * A mutation fuzz loop for the compiled-XML reader and writer of the Manifest tool:
 * <pre>
 * ManifestFuzz SECONDS FINDINGS_FOLDER SEED_FILE_OR_FOLDER...
 * </pre>
 * Mutates the seeds at random for SECONDS, reads each result, replaces a string and writes and
 * reads it again. Any failure other than the reader's own "Not a valid compiled XML file"
 * is a finding: its input is saved into FINDINGS_FOLDER and the loop ends with exit code 1.
 */
public final class ManifestFuzz {
    private static final String OWN_MESSAGE = "Not a valid compiled XML file";
    private static final int[] INTERESTING = {0, 1, -1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF,
                                              0x7FFFFFFF, 0x80000000, 8, 28, 0x10000};

    private ManifestFuzz() {}

    public static void main(String[] args) throws IOException {
        long seconds = Long.parseLong(args[0]);
        Path findings = Path.of(args[1]);
        List<byte[]> seeds = new ArrayList<>();
        for (int i = 2; i < args.length; i++) {
            load(new File(args[i]), seeds);
        }
        if (seeds.isEmpty()) {
            throw new IllegalArgumentException("No seed files");
        }
        Random random = new Random(System.nanoTime());
        long end = System.nanoTime() + seconds * 1_000_000_000L;
        long runs = 0;
        long rejected = 0;
        for (byte[] seed : seeds) {
            rejected += check(seed, findings) ? 0 : 1;
            runs++;
        }
        while (System.nanoTime() < end) {
            byte[] input = mutate(seeds.get(random.nextInt(seeds.size())), random);
            rejected += check(input, findings) ? 0 : 1;
            runs++;
        }
        System.out.println("ManifestFuzz: " + runs + " runs in " + seconds + " s, " + rejected
                           + " rejected cleanly, no finding");
    }

    private static void load(File file, List<byte[]> seeds) throws IOException {
        File[] children = file.listFiles();
        if (children == null) {
            seeds.add(Files.readAllBytes(file.toPath()));
            return;
        }
        Arrays.sort(children);
        for (File child : children) {
            load(child, seeds);
        }
    }

    // True when the input was read and rewritten, false when it was rejected with the reader's
    // own message; anything else is saved and ends the loop.
    private static boolean check(byte[] input, Path findings) throws IOException {
        try {
            CompiledXml xml = CompiledXml.read(input);
            if (xml.strings().size() > 0) {
                xml.strings().set(0, "fuzz.value");
                CompiledXml again = CompiledXml.read(xml.write());
                if (!again.strings().get(0).equals("fuzz.value")) {
                    throw new IllegalStateException("a replaced string did not read back");
                }
            }
            return true;
        } catch (IllegalArgumentException e) {
            if (e.getMessage() != null && e.getMessage().startsWith(OWN_MESSAGE)) {
                return false;
            }
            save(input, findings, e);
        } catch (RuntimeException | Error e) {
            save(input, findings, e);
        }
        return false;
    }

    private static void save(byte[] input, Path findings, Throwable problem) throws IOException {
        Files.createDirectories(findings);
        Path file = findings.resolve("manifest-" + Integer.toHexString(Arrays.hashCode(input)));
        Files.write(file, input);
        System.out.println("ManifestFuzz finding: " + problem + " (input saved as " + file + ")");
        problem.printStackTrace(System.out);
        System.exit(1);
    }

    private static byte[] mutate(byte[] seed, Random random) {
        byte[] data = seed.clone();
        int changes = 1 + random.nextInt(4);
        for (int c = 0; c < changes && data.length > 0; c++) {
            int at = random.nextInt(data.length);
            switch (random.nextInt(5)) {
                case 0 -> data[at] ^= (byte) (1 << random.nextInt(8));
                case 1 -> data[at] = (byte) INTERESTING[random.nextInt(INTERESTING.length)];
                case 2 -> {
                    if (data.length >= 4) {
                        int aligned = Math.min(at & ~3, data.length - 4);
                        ByteBuffer.wrap(data).order(ByteOrder.LITTLE_ENDIAN)
                                .putInt(aligned, INTERESTING[random.nextInt(INTERESTING.length)]);
                    }
                }
                case 3 -> data = Arrays.copyOf(data, at);
                default -> data[at] = (byte) random.nextInt(256);
            }
        }
        return data;
    }
}
