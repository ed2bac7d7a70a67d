# Walks the blocks of a GIF file: reads the header and logical screen, then hands out one picture
# block after another with the graphic control settings that precede it. Nothing is copied: the
# palettes and the picture data are given as offsets into the file's bytes.
#
# A picture counts only when its data lies complete in the file (every sub-block and the
# terminator), so a truncated file ends at its last complete picture. The trailer, or any byte
# that starts no block, ends the walk as well.
#
# Fields after readHeader: screenWidth, screenHeight, backgroundIndex, globalPalette (offset of
# the RGB triples, -1 when there is none), globalPaletteSize (entries). Fields after a successful
# nextImage: left, top, width, height, interlaced, transparentIndex (-1 for none), disposal
# (0 to 7), palette (offset, -1 for none), paletteSize, minCodeSize and dataStart (offset of the
# first sub-block of the LZW data).
.class final Lcom/lumivane/livewallpaper/GifBlockReader;
.super Ljava/lang/Object;
.source "GifBlockReader.java"


.field private final data:[B

# Offset of the next block to read.
.field private pos:I

.field screenWidth:I

.field screenHeight:I

.field backgroundIndex:I

.field globalPalette:I

.field globalPaletteSize:I

.field left:I

.field top:I

.field width:I

.field height:I

.field interlaced:Z

.field transparentIndex:I

.field disposal:I

.field palette:I

.field paletteSize:I

.field minCodeSize:I

.field dataStart:I


# p0: this; p1: the file's bytes (kept, not copied).
.method public constructor <init>([B)V
    .registers 2

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V

    iput-object p1, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->data:[B

    return-void
.end method


# The little-endian 16-bit word at an offset; the caller has checked that both bytes exist.
# p0: the bytes; p1: the offset. v0: low byte, then the word; v1: high byte.
.method static readWord([BI)I
    .registers 4

    aget-byte v0, p0, p1

    and-int/lit16 v0, v0, 0xff

    add-int/lit8 v1, p1, 0x1

    aget-byte v1, p0, v1

    and-int/lit16 v1, v1, 0xff

    shl-int/lit8 v1, v1, 0x8

    or-int/2addr v0, v1

    return v0
.end method


# Whether the bytes start with "GIF87a" or "GIF89a"; the caller has checked there are six.
# p0: the bytes. v0: index; v1: the byte there; v2: the "GIF89a" pattern, then its character;
# v3: the count 6, then the character '7'.
.method private static hasSignature([B)Z
    .registers 5

    const-string v2, "GIF89a"

    const/4 v0, 0x0

    :next
    const/4 v3, 0x6

    if-ge v0, v3, :matched

    aget-byte v1, p0, v0

    invoke-virtual {v2, v0}, Ljava/lang/String;->charAt(I)C

    move-result v3

    if-eq v1, v3, :same

    # Only the version's middle digit may differ: "87a".
    const/4 v3, 0x4

    if-ne v0, v3, :differs

    const/16 v3, 0x37

    if-ne v1, v3, :differs

    :same
    add-int/lit8 v0, v0, 0x1

    goto :next

    :matched
    const/4 v0, 0x1

    return v0

    :differs
    const/4 v0, 0x0

    return v0
.end method


# Reads the signature and the logical screen descriptor with its global palette; false when the
# file is no GIF or ends inside them. Leaves pos at the first block.
# v0: the bytes; v1: their count; v2: screen flags; v3: scratch; v4: scratch.
.method public readHeader()Z
    .registers 5

    iget-object v0, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->data:[B

    array-length v1, v0

    const/16 v3, 0xd

    if-lt v1, v3, :broken

    invoke-static {v0}, Lcom/lumivane/livewallpaper/GifBlockReader;->hasSignature([B)Z

    move-result v3

    if-eqz v3, :broken

    const/4 v3, 0x6

    invoke-static {v0, v3}, Lcom/lumivane/livewallpaper/GifBlockReader;->readWord([BI)I

    move-result v3

    iput v3, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->screenWidth:I

    const/16 v3, 0x8

    invoke-static {v0, v3}, Lcom/lumivane/livewallpaper/GifBlockReader;->readWord([BI)I

    move-result v3

    iput v3, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->screenHeight:I

    const/16 v3, 0xa

    aget-byte v2, v0, v3

    and-int/lit16 v2, v2, 0xff

    const/16 v3, 0xb

    aget-byte v3, v0, v3

    and-int/lit16 v3, v3, 0xff

    iput v3, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->backgroundIndex:I

    const/4 v3, -0x1

    iput v3, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->globalPalette:I

    const/4 v3, 0x0

    iput v3, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->globalPaletteSize:I

    const/16 v3, 0xd

    iput v3, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->pos:I

    and-int/lit16 v4, v2, 0x80

    if-eqz v4, :read

    iput v3, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->globalPalette:I

    # 2 << (flags & 7) entries of three bytes each
    and-int/lit8 v4, v2, 0x7

    const/4 v2, 0x2

    shl-int/2addr v2, v4

    iput v2, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->globalPaletteSize:I

    mul-int/lit8 v2, v2, 0x3

    add-int/2addr v3, v2

    iput v3, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->pos:I

    if-le v3, v1, :read

    :broken
    const/4 v0, 0x0

    return v0

    :read
    const/4 v0, 0x1

    return v0
.end method


# Skips a chain of sub-blocks; returns the offset after its zero-length terminator, or -1 when
# the chain runs past the end of the file.
# p1: offset of the first sub-block's length byte. v0: the bytes; v1: their count;
# v2: a sub-block's length.
.method private skipSubBlocks(I)I
    .registers 5

    iget-object v0, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->data:[B

    array-length v1, v0

    :next
    if-ge p1, v1, :past_end

    aget-byte v2, v0, p1

    and-int/lit16 v2, v2, 0xff

    add-int/lit8 p1, p1, 0x1

    add-int/2addr p1, v2

    if-nez v2, :next

    return p1

    :past_end
    const/4 v0, -0x1

    return v0
.end method


# Forgets the settings of the last picture, so that a graphic control extension applies only to
# the picture that follows it. v0: zero; v1: -1.
.method private clearImage()V
    .registers 3

    const/4 v0, 0x0

    const/4 v1, -0x1

    iput v0, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->left:I

    iput v0, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->top:I

    iput v0, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->width:I

    iput v0, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->height:I

    iput-boolean v0, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->interlaced:Z

    iput v1, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->transparentIndex:I

    iput v0, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->disposal:I

    iput v1, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->palette:I

    iput v0, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->paletteSize:I

    iput v0, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->minCodeSize:I

    iput v0, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->dataStart:I

    return-void
.end method


# Moves to the next picture whose data is complete and fills the picture fields; false at the
# trailer, at a byte that starts no block, or where the file ends early.
# v0: the bytes; v1: their count; v2: read position; v3: introducer, label or descriptor flags;
# v4, v5: scratch.
.method public nextImage()Z
    .registers 6

    invoke-direct {p0}, Lcom/lumivane/livewallpaper/GifBlockReader;->clearImage()V

    iget-object v0, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->data:[B

    array-length v1, v0

    iget v2, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->pos:I

    :next_block
    if-ge v2, v1, :no_image

    aget-byte v3, v0, v2

    and-int/lit16 v3, v3, 0xff

    add-int/lit8 v2, v2, 0x1

    const/16 v4, 0x21

    if-eq v3, v4, :extension

    const/16 v4, 0x2c

    if-eq v3, v4, :image

    goto :no_image

    :extension
    if-ge v2, v1, :no_image

    aget-byte v3, v0, v2

    and-int/lit16 v3, v3, 0xff

    add-int/lit8 v2, v2, 0x1

    # A graphic control extension with its four bytes sets disposal and transparency.
    const/16 v4, 0xf9

    if-ne v3, v4, :skip_extension

    add-int/lit8 v4, v2, 0x5

    if-gt v4, v1, :skip_extension

    aget-byte v4, v0, v2

    and-int/lit16 v4, v4, 0xff

    const/4 v5, 0x4

    if-lt v4, v5, :skip_extension

    add-int/lit8 v4, v2, 0x1

    aget-byte v3, v0, v4

    shr-int/lit8 v4, v3, 0x2

    and-int/lit8 v4, v4, 0x7

    iput v4, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->disposal:I

    const/4 v4, -0x1

    and-int/lit8 v3, v3, 0x1

    if-eqz v3, :no_transparency

    add-int/lit8 v4, v2, 0x4

    aget-byte v4, v0, v4

    and-int/lit16 v4, v4, 0xff

    :no_transparency
    iput v4, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->transparentIndex:I

    :skip_extension
    invoke-direct {p0, v2}, Lcom/lumivane/livewallpaper/GifBlockReader;->skipSubBlocks(I)I

    move-result v2

    if-gez v2, :next_block

    goto :no_image

    :image
    # Nine descriptor bytes and at least one more must follow.
    add-int/lit8 v4, v2, 0xa

    if-gt v4, v1, :no_image

    invoke-static {v0, v2}, Lcom/lumivane/livewallpaper/GifBlockReader;->readWord([BI)I

    move-result v4

    iput v4, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->left:I

    add-int/lit8 v4, v2, 0x2

    invoke-static {v0, v4}, Lcom/lumivane/livewallpaper/GifBlockReader;->readWord([BI)I

    move-result v4

    iput v4, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->top:I

    add-int/lit8 v4, v2, 0x4

    invoke-static {v0, v4}, Lcom/lumivane/livewallpaper/GifBlockReader;->readWord([BI)I

    move-result v4

    iput v4, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->width:I

    add-int/lit8 v4, v2, 0x6

    invoke-static {v0, v4}, Lcom/lumivane/livewallpaper/GifBlockReader;->readWord([BI)I

    move-result v4

    iput v4, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->height:I

    add-int/lit8 v4, v2, 0x8

    aget-byte v3, v0, v4

    and-int/lit8 v4, v3, 0x40

    if-eqz v4, :progressive

    const/4 v4, 0x1

    iput-boolean v4, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->interlaced:Z

    :progressive
    add-int/lit8 v2, v2, 0x9

    iget v4, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->globalPalette:I

    iput v4, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->palette:I

    iget v4, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->globalPaletteSize:I

    iput v4, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->paletteSize:I

    and-int/lit16 v4, v3, 0x80

    if-eqz v4, :palette_chosen

    iput v2, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->palette:I

    and-int/lit8 v4, v3, 0x7

    const/4 v3, 0x2

    shl-int/2addr v3, v4

    iput v3, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->paletteSize:I

    mul-int/lit8 v3, v3, 0x3

    add-int/2addr v2, v3

    :palette_chosen
    if-ge v2, v1, :no_image

    aget-byte v3, v0, v2

    and-int/lit16 v3, v3, 0xff

    iput v3, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->minCodeSize:I

    add-int/lit8 v2, v2, 0x1

    iput v2, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->dataStart:I

    invoke-direct {p0, v2}, Lcom/lumivane/livewallpaper/GifBlockReader;->skipSubBlocks(I)I

    move-result v2

    if-ltz v2, :no_image

    iput v2, p0, Lcom/lumivane/livewallpaper/GifBlockReader;->pos:I

    const/4 v0, 0x1

    return v0

    :no_image
    const/4 v0, 0x0

    return v0
.end method
