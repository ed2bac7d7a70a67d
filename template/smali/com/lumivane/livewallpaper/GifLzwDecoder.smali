# Expands the LZW data of one GIF picture and hands the palette indices, string by string, to a
# GifFramePainter; no buffer of the picture's size is ever made.
#
# The code stream is read straight from the file's sub-blocks. Decoding ends at the end code, at
# the end of the data, once the picture's pixel count is reached, or at the first code that
# cannot be valid (a code beyond the next table entry, or a non-literal first code after a
# clear); the pixels decoded up to there stay, the rest of the picture is left untouched. A full
# table keeps decoding with its entries until a clear code comes. Indices are the low byte of the
# literal codes, so a code size above 8 bits cannot index past a 256-entry palette.
#
# The string table: prefix (the code a string extends), suffix (its last index), first (its first
# index) and length, 4096 entries each; strings are unwound into the scratch buffer "string".
.class final Lcom/lumivane/livewallpaper/GifLzwDecoder;
.super Ljava/lang/Object;
.source "GifLzwDecoder.java"


.field private final prefix:[I

.field private final suffix:[B

.field private final first:[B

.field private final length:[I

.field private final string:[B

# The code stream: the file's bytes, the next byte's offset, bytes left in the current sub-block
# (-1 once the terminator was read), and the bits read but not yet used.
.field private data:[B

.field private pos:I

.field private blockLeft:I

.field private bits:I

.field private bitCount:I


# Makes the table once; the decoder is reused for every picture of a file.
# v0: size 4096; v1: a new array.
.method public constructor <init>()V
    .registers 3

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V

    const/16 v0, 0x1000

    new-array v1, v0, [I

    iput-object v1, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->prefix:[I

    new-array v1, v0, [B

    iput-object v1, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->suffix:[B

    new-array v1, v0, [B

    iput-object v1, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->first:[B

    new-array v1, v0, [I

    iput-object v1, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->length:[I

    new-array v1, v0, [B

    iput-object v1, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->string:[B

    return-void
.end method


# Decodes one picture. p1: the file's bytes; p2: offset of the first sub-block (its data is
# complete, as GifBlockReader checked); p3: the minimum code size; p4: the painter, already set
# up for this picture; p5: the picture's pixel count.
# v0: code, counting through the literals; v1: the clear code; v2-v4, v6: the tables; v5: scratch.
.method public decode([BIILcom/lumivane/livewallpaper/GifFramePainter;I)V
    .registers 13

    const/4 v5, 0x1

    if-lt p3, v5, :unusable

    const/16 v5, 0xb

    if-gt p3, v5, :unusable

    iput-object p1, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->data:[B

    iput p2, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->pos:I

    const/4 v5, 0x0

    iput v5, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->blockLeft:I

    iput v5, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->bits:I

    iput v5, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->bitCount:I

    # The literals: each is a string of one index.
    const/4 v1, 0x1

    shl-int/2addr v1, p3

    iget-object v2, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->prefix:[I

    iget-object v3, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->suffix:[B

    iget-object v4, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->first:[B

    iget-object v6, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->length:[I

    const/4 v0, 0x0

    :literal
    if-ge v0, v1, :literals_done

    const/4 v5, 0x0

    aput v5, v2, v0

    const/4 v5, 0x1

    aput v5, v6, v0

    int-to-byte v5, v0

    aput-byte v5, v3, v0

    aput-byte v5, v4, v0

    add-int/lit8 v0, v0, 0x1

    goto :literal

    :literals_done
    invoke-direct {p0, p3, p4, p5}, Lcom/lumivane/livewallpaper/GifLzwDecoder;->run(ILcom/lumivane/livewallpaper/GifFramePainter;I)V

    :unusable
    return-void
.end method


# The decoding loop. p1: the minimum code size; p2: the painter; p3: the pixel count.
# v0: the clear code; v1: the end code; v2: code size in bits; v3: next free table entry;
# v4: previous code (-1 right after a clear); v5: pixels produced; v6: the code just read;
# v7: the new entry's last index; v8-v11: scratch and the tables.
.method private run(ILcom/lumivane/livewallpaper/GifFramePainter;I)V
    .registers 16

    const/4 v0, 0x1

    shl-int/2addr v0, p1

    add-int/lit8 v1, v0, 0x1

    add-int/lit8 v2, p1, 0x1

    add-int/lit8 v3, v0, 0x2

    const/4 v4, -0x1

    const/4 v5, 0x0

    :next_code
    if-ge v5, p3, :done

    invoke-direct {p0, v2}, Lcom/lumivane/livewallpaper/GifLzwDecoder;->readCode(I)I

    move-result v6

    if-ltz v6, :done

    if-ne v6, v0, :not_clear

    add-int/lit8 v2, p1, 0x1

    add-int/lit8 v3, v0, 0x2

    const/4 v4, -0x1

    goto :next_code

    :not_clear
    if-eq v6, v1, :done

    if-gez v4, :extend

    # After a clear only a literal may come; it adds no entry.
    if-ge v6, v0, :done

    goto :emit

    :extend
    if-gt v6, v3, :done

    const/16 v8, 0x1000

    if-ge v3, v8, :table_full

    # The new entry is the previous string plus the first index of this code's string; for the
    # code that is being defined right now that is the previous string's own first index.
    iget-object v9, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->first:[B

    move v8, v4

    if-ge v6, v3, :first_of_code

    move v8, v6

    :first_of_code
    aget-byte v7, v9, v8

    iget-object v8, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->prefix:[I

    aput v4, v8, v3

    iget-object v8, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->suffix:[B

    aput-byte v7, v8, v3

    aget-byte v8, v9, v4

    aput-byte v8, v9, v3

    iget-object v8, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->length:[I

    aget v9, v8, v4

    add-int/lit8 v9, v9, 0x1

    aput v9, v8, v3

    add-int/lit8 v3, v3, 0x1

    # Widen the codes when the next entry no longer fits, up to 12 bits.
    const/4 v8, 0x1

    shl-int/2addr v8, v2

    if-ne v3, v8, :emit

    const/16 v8, 0xc

    if-ge v2, v8, :emit

    add-int/lit8 v2, v2, 0x1

    goto :emit

    :table_full
    # A full table takes no entry; the code that would define one cannot be valid.
    if-eq v6, v3, :done

    :emit
    invoke-direct {p0, v6, v5, p3, p2}, Lcom/lumivane/livewallpaper/GifLzwDecoder;->emit(IIILcom/lumivane/livewallpaper/GifFramePainter;)I

    move-result v8

    add-int/2addr v5, v8

    move v4, v6

    goto :next_code

    :done
    return-void
.end method


# Unwinds the string of a code into the scratch buffer and paints as much of it as the picture
# still takes; returns the string's full length.
# p1: the code; p2: pixels produced so far; p3: the pixel count; p4: the painter.
# v0: the string's length; v1: position in the buffer; v2: the buffer; v3: suffixes;
# v4: prefixes; v5: scratch.
.method private emit(IIILcom/lumivane/livewallpaper/GifFramePainter;)I
    .registers 11

    iget-object v5, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->length:[I

    aget v0, v5, p1

    iget-object v2, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->string:[B

    iget-object v3, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->suffix:[B

    iget-object v4, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->prefix:[I

    move v1, v0

    :unwind
    add-int/lit8 v1, v1, -0x1

    if-ltz v1, :unwound

    aget-byte v5, v3, p1

    aput-byte v5, v2, v1

    aget p1, v4, p1

    goto :unwind

    :unwound
    # Only the part that still lies inside the picture is painted.
    sub-int v5, p3, p2

    if-ge v0, v5, :paint

    move v5, v0

    :paint
    invoke-virtual {p4, v2, v5}, Lcom/lumivane/livewallpaper/GifFramePainter;->put([BI)V

    return v0
.end method


# The next code of the given size, or -1 when the data has ended.
# p1: code size in bits. v0: bits held; v1: their count; v2: a byte, then the code; v3: scratch.
.method private readCode(I)I
    .registers 6

    iget v0, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->bits:I

    iget v1, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->bitCount:I

    :fill
    if-lt v1, p1, :more

    const/4 v3, 0x1

    shl-int/2addr v3, p1

    add-int/lit8 v3, v3, -0x1

    and-int v2, v0, v3

    ushr-int/2addr v0, p1

    sub-int/2addr v1, p1

    iput v0, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->bits:I

    iput v1, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->bitCount:I

    return v2

    :more
    invoke-direct {p0}, Lcom/lumivane/livewallpaper/GifLzwDecoder;->readByte()I

    move-result v2

    if-ltz v2, :ended

    shl-int/2addr v2, v1

    or-int/2addr v0, v2

    add-int/lit8 v1, v1, 0x8

    goto :fill

    :ended
    return v2
.end method


# The next byte of the sub-block chain, or -1 once its terminator has been read.
# v0: bytes left in the sub-block; v1: the file's bytes; v2: read position; v3: the byte.
.method private readByte()I
    .registers 5

    iget v0, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->blockLeft:I

    if-ltz v0, :ended

    iget-object v1, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->data:[B

    iget v2, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->pos:I

    if-nez v0, :in_block

    # A new sub-block starts with its length; zero is the terminator.
    aget-byte v0, v1, v2

    and-int/lit16 v0, v0, 0xff

    add-int/lit8 v2, v2, 0x1

    iput v2, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->pos:I

    if-nez v0, :in_block

    const/4 v0, -0x1

    iput v0, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->blockLeft:I

    return v0

    :in_block
    aget-byte v3, v1, v2

    and-int/lit16 v3, v3, 0xff

    add-int/lit8 v2, v2, 0x1

    iput v2, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->pos:I

    add-int/lit8 v0, v0, -0x1

    iput v0, p0, Lcom/lumivane/livewallpaper/GifLzwDecoder;->blockLeft:I

    return v3

    :ended
    const/4 v0, -0x1

    return v0
.end method
