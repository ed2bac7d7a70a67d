package lumivane.tools;

import java.io.File;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.List;

/**
 * Rewrites strings of a compiled AndroidManifest.xml:
 * <pre>
 * SOURCE_FOLDER TARGET_FOLDER [VALUE INDEX]... (at most four pairs) [PUBLISHER_ID [SERVICE_INDEX]]
 * </pre>
 * Reads SOURCE_FOLDER/AndroidManifest.xml, puts each VALUE at string pool INDEX and writes
 * TARGET_FOLDER/AndroidManifest.xml. The advertising publisher id and its index are accepted
 * for the caller's sake; the template carries no advertising, so they change nothing.
 * Success output never repeats a value or path: callers look for "Exception" in it.
 */
public final class Manifest {
    private static final String FILE_NAME = "AndroidManifest.xml";
    private static final int MAX_PAIRS = 4;

    private Manifest() {}

    public static void main(String[] args) {
        ToolMain.run("Manifest", args, Manifest::rewrite);
    }

    private static void rewrite(List<String> args, PrintStream out) throws IOException {
        if (args.size() < 2) {
            throw new IllegalArgumentException(
                    "Usage: Manifest SOURCE_FOLDER TARGET_FOLDER [VALUE INDEX]... [PUBLISHER_ID "
                    + "[SERVICE_INDEX]]");
        }
        int pairsEnd = Math.min(args.size(), 2 + 2 * MAX_PAIRS);
        if ((pairsEnd - 2) % 2 != 0) {
            throw new IllegalArgumentException("Every value needs a string index");
        }
        CompiledXml xml = CompiledXml.read(Files.readAllBytes(new File(args.get(0), FILE_NAME).toPath()));
        for (int i = 2; i < pairsEnd; i += 2) {
            int index = Integer.parseInt(args.get(i + 1).trim());
            xml.strings().set(index, args.get(i));
            out.println("String " + index + " replaced");
        }
        writeFile(new File(args.get(1), FILE_NAME).getAbsoluteFile().toPath(), xml.write());
        out.println("Manifest written");
    }

    // Written beside the target and moved over it, so a reader never sees half a file.
    private static void writeFile(Path target, byte[] bytes) throws IOException {
        Files.createDirectories(target.getParent());
        Path temporary = Files.createTempFile(target.getParent(), ".manifest", ".tmp");
        try {
            Files.write(temporary, bytes);
            Files.move(temporary, target, StandardCopyOption.REPLACE_EXISTING,
                       StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(temporary);
        }
    }
}
