package lumivane.timing;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/** One case of the timing table: cases/NAME/wallpaper.xml and cases/NAME/case.txt. */
public final class TimingCase {
    /** The start, a tick at a clock reading, or a tap; the start and ticks carry layers. */
    public static final class Event {
        public enum Kind { START, TICK, TAP }

        public final Kind kind;
        public final int ms, x, y, line;
        public final List<LayerState> expected = new ArrayList<>();
        boolean noLayers;

        Event(Kind kind, int ms, int x, int y, int line) {
            this.kind = kind;
            this.ms = ms;
            this.x = x;
            this.y = y;
            this.line = line;
        }

        @Override
        public String toString() {
            switch (kind) {
            case START: return "start (line " + line + ")";
            case TICK: return "tick " + ms + " (line " + line + ")";
            default: return "tap " + x + " " + y + " (line " + line + ")";
            }
        }
    }

    public final String name;
    public final File folder;
    /** Packaged asset name to fixture file (in pictures/), in the order given. */
    public final Map<String, File> assets = new LinkedHashMap<>();
    public final List<Event> events = new ArrayList<>();

    private TimingCase(String name, File folder) {
        this.name = name;
        this.folder = folder;
    }

    /** Every case of the table, in name order. */
    public static List<File> caseFolders(File tableDir) {
        File[] folders = new File(tableDir, "cases").listFiles(File::isDirectory);
        if (folders == null)
            return Collections.emptyList();
        Arrays.sort(folders);
        return Arrays.asList(folders);
    }

    public static TimingCase read(File tableDir, File caseFolder) throws IOException {
        TimingCase result = new TimingCase(caseFolder.getName(), caseFolder);
        List<String> lines = Files.readAllLines(new File(caseFolder, "case.txt").toPath(),
                                                StandardCharsets.UTF_8);
        for (int i = 0; i < lines.size(); i++)
            result.readLine(tableDir, lines.get(i).trim(), i + 1);
        if (result.events.isEmpty())
            throw new IOException(result.name + ": a case starts with \"start\"");
        for (Event event : result.events)
            if (event.kind != Event.Kind.TAP && event.noLayers == !event.expected.isEmpty())
                throw new IOException(result.name + " line " + event.line
                                      + ": give the layers or \"none\"");
        return result;
    }

    private void readLine(File tableDir, String line, int lineNo) throws IOException {
        if (line.isEmpty() || line.startsWith("#"))
            return;
        String[] words = line.split("\\s+");
        Event last = events.isEmpty() ? null : events.get(events.size() - 1);
        try {
            if (words[0].equals("asset") && words.length == 3) {
                assets.put(words[1], new File(new File(tableDir, "pictures"), words[2]));
            } else if (words[0].equals("start") && words.length == 1 && last == null) {
                events.add(new Event(Event.Kind.START, 0, 0, 0, lineNo));
            } else if (words[0].equals("tick") && words.length == 2 && last != null) {
                events.add(new Event(Event.Kind.TICK, Integer.parseInt(words[1]), 0, 0, lineNo));
            } else if (words[0].equals("tap") && words.length == 3 && last != null) {
                events.add(new Event(Event.Kind.TAP, 0, Integer.parseInt(words[1]),
                                     Integer.parseInt(words[2]), lineNo));
            } else if (words[0].equals("layer") && last != null && last.kind != Event.Kind.TAP) {
                last.expected.add(LayerState.parse(line.substring("layer".length())));
            } else if (words[0].equals("none") && words.length == 1 && last != null) {
                last.noLayers = true;
            } else {
                throw new IllegalArgumentException("unknown line");
            }
        } catch (IllegalArgumentException e) {
            throw new IOException(name + " line " + lineNo + ": cannot read \"" + line + "\"", e);
        }
    }
}
