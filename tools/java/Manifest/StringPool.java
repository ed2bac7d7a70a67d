package lumivane.tools;

import java.io.ByteArrayOutputStream;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * The string pool chunk of a compiled Android XML file. Strings that are not replaced keep
 * their encoded bytes exactly; replaced ones are encoded in the pool's own form (UTF-8 or
 * UTF-16), and the offsets, starts and sizes are recomputed on writing.
 */
final class StringPool {
    static final int TYPE = 0x0001;
    private static final int SORTED_FLAG = 1;
    private static final int UTF8_FLAG = 1 << 8;
    private static final int MIN_HEADER_SIZE = 28;

    private final byte[] header;          // the chunk header as read, sizes fixed on writing
    private final List<byte[]> strings = new ArrayList<>(); // encoded entries, terminator included
    private final int[] styleOffsets;
    private final byte[] styleData;
    private int flags;

    /** Reads the chunk that starts at the buffer's position and spans chunkSize bytes. */
    StringPool(ByteBuffer chunk, int chunkSize) {
        int start = chunk.position();
        require(chunkSize >= MIN_HEADER_SIZE, "the string pool is cut off");
        int headerSize = chunk.getShort(start + 2) & 0xFFFF;
        require(headerSize >= MIN_HEADER_SIZE && headerSize <= chunkSize, "bad header size");
        int stringCount = chunk.getInt(start + 8);
        int styleCount = chunk.getInt(start + 12);
        flags = chunk.getInt(start + 16);
        int stringsStart = chunk.getInt(start + 20);
        int stylesStart = chunk.getInt(start + 24);
        long tables = headerSize + 4L * stringCount + 4L * styleCount;
        require(stringCount >= 0 && styleCount >= 0 && tables <= chunkSize, "bad string count");
        require(stringCount == 0 || (stringsStart >= tables && stringsStart <= chunkSize),
                "bad strings start");
        require(styleCount == 0 || (stylesStart >= tables && stylesStart <= chunkSize),
                "bad styles start");

        header = new byte[headerSize];
        chunk.get(start, header);
        int stringsEnd = styleCount > 0 ? stylesStart : chunkSize;
        for (int i = 0; i < stringCount; i++) {
            int offset = chunk.getInt(start + headerSize + 4 * i);
            require(offset >= 0 && (long) stringsStart + offset < stringsEnd,
                    "string " + i + " lies outside the pool");
            strings.add(readEntry(chunk, start + stringsStart + offset, start + stringsEnd));
        }
        styleOffsets = new int[styleCount];
        for (int i = 0; i < styleCount; i++) {
            styleOffsets[i] = chunk.getInt(start + headerSize + 4 * (stringCount + i));
        }
        styleData = new byte[styleCount > 0 ? chunkSize - stylesStart : 0];
        chunk.get(start + stylesStart, styleData);
    }

    int size() {
        return strings.size();
    }

    boolean isUtf8() {
        return (flags & UTF8_FLAG) != 0;
    }

    String get(int index) {
        byte[] entry = strings.get(checkedIndex(index));
        ByteBuffer buffer = ByteBuffer.wrap(entry).order(ByteOrder.LITTLE_ENDIAN);
        if (isUtf8()) {
            readLength8(buffer);
            int bytes = readLength8(buffer);
            return new String(entry, buffer.position(), bytes, StandardCharsets.UTF_8);
        }
        int units = readLength16(buffer);
        return new String(entry, buffer.position(), 2 * units, StandardCharsets.UTF_16LE);
    }

    void set(int index, String value) {
        strings.set(checkedIndex(index), isUtf8() ? encode8(value) : encode16(value));
        flags &= ~SORTED_FLAG; // the replaced value may break the order
    }

    /** The whole chunk with offsets, starts and sizes recomputed. */
    byte[] write() {
        ByteArrayOutputStream data = new ByteArrayOutputStream();
        int[] offsets = new int[strings.size()];
        for (int i = 0; i < offsets.length; i++) {
            offsets[i] = data.size();
            data.writeBytes(strings.get(i));
        }
        while (data.size() % 4 != 0) {
            data.write(0);
        }
        int stringsStart = header.length + 4 * (offsets.length + styleOffsets.length);
        int stylesStart = styleOffsets.length > 0 ? stringsStart + data.size() : 0;
        int chunkSize = stringsStart + data.size() + styleData.length;

        ByteBuffer out = ByteBuffer.allocate(chunkSize).order(ByteOrder.LITTLE_ENDIAN);
        out.put(header);
        out.putInt(4, chunkSize);
        out.putInt(16, flags);
        out.putInt(20, offsets.length > 0 ? stringsStart : 0);
        out.putInt(24, stylesStart);
        for (int offset : offsets) {
            out.putInt(offset);
        }
        for (int offset : styleOffsets) {
            out.putInt(offset);
        }
        out.put(data.toByteArray());
        out.put(styleData);
        return out.array();
    }

    private int checkedIndex(int index) {
        if (index < 0 || index >= strings.size()) {
            throw new IndexOutOfBoundsException("String index " + index + " is outside the pool of "
                                                + strings.size() + " strings");
        }
        return index;
    }

    // One encoded entry: its length prefixes, its characters and its terminator.
    private byte[] readEntry(ByteBuffer chunk, int at, int end) {
        ByteBuffer entry = chunk.duplicate().order(ByteOrder.LITTLE_ENDIAN);
        entry.limit(end).position(at);
        int length;
        if (isUtf8()) {
            readLength8(entry);
            length = readLength8(entry) + 1;
        } else {
            length = 2 * (readLength16(entry) + 1);
        }
        require(length <= entry.remaining(), "a string runs past the end of the pool");
        byte[] bytes = new byte[entry.position() - at + length];
        chunk.get(at, bytes);
        return bytes;
    }

    private static int readLength8(ByteBuffer buffer) {
        int first = buffer.get() & 0xFF;
        return (first & 0x80) == 0 ? first : ((first & 0x7F) << 8) | (buffer.get() & 0xFF);
    }

    private static int readLength16(ByteBuffer buffer) {
        int first = buffer.getShort() & 0xFFFF;
        return (first & 0x8000) == 0 ? first
                                     : ((first & 0x7FFF) << 16) | (buffer.getShort() & 0xFFFF);
    }

    private static byte[] encode8(String value) {
        byte[] bytes = value.getBytes(StandardCharsets.UTF_8);
        ByteArrayOutputStream out = new ByteArrayOutputStream(bytes.length + 5);
        writeLength8(out, value.length());
        writeLength8(out, bytes.length);
        out.writeBytes(bytes);
        out.write(0);
        return out.toByteArray();
    }

    private static void writeLength8(ByteArrayOutputStream out, int length) {
        require(length < 0x8000, "a string is too long for a UTF-8 pool");
        if (length >= 0x80) {
            out.write(0x80 | (length >> 8));
        }
        out.write(length & 0xFF);
    }

    private static byte[] encode16(String value) {
        int units = value.length();
        ByteBuffer out = ByteBuffer.allocate(2 * units + 6).order(ByteOrder.LITTLE_ENDIAN);
        if (units >= 0x8000) {
            out.putShort((short) (0x8000 | (units >>> 16)));
        }
        out.putShort((short) units);
        out.put(value.getBytes(StandardCharsets.UTF_16LE));
        out.putShort((short) 0);
        byte[] bytes = new byte[out.position()];
        out.get(0, bytes);
        return bytes;
    }

    static void require(boolean condition, String problem) {
        if (!condition) {
            throw new IllegalArgumentException("Not a valid compiled XML file: " + problem);
        }
    }
}
