package lumivane.tools;

import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;

/** Runs a tool's body and reports every failure as a text holding "Exception". */
final class ToolMain {
    private ToolMain() {}

    interface Body {
        void run(List<String> args, PrintStream out) throws Exception;
    }

    static void run(String tool, String[] args, Body body) {
        PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);
        try {
            body.run(Arrays.asList(args), out);
            out.flush();
        } catch (Exception | Error e) {
            out.flush();
            out.println(tool + " Exception: " + e);
            out.flush();
            System.exit(1);
        }
    }
}
