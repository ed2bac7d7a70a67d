# Composes the frames of a GIF on its logical screen as a viewer shows them: each picture is
# painted over what the previous one left after its disposal (1 or 0: keep, 2: clear its
# rectangle to transparent, 3: restore the screen as it was before that picture; 4 to 7 keep).
#
# The screen is the logical screen's size; a zero width or height is taken from the first
# picture's right or bottom edge. Before the first picture the screen is transparent when that
# picture has a transparent index or the file has no global palette, otherwise the global
# palette's background colour (its last entry when the index lies beyond it).
#
# A picture of more than 0x4000000 pixels ends the animation, and the screen is held to that
# bound as well as to the caller's.
#
# Each frame is a fresh array that the caller keeps; besides the frames only one more screen is
# held, and only while a picture with disposal 3 waits to be undone.
#
# Fields: data (the file), reader (standing on the current picture), lzw, painter (made with the
# screen), width, height (the screen, set by the first frame), last (the previous frame), saved
# (the screen before the previous picture when it restores), previousDisposal, previousLeft,
# previousTop, previousWidth, previousHeight (the previous picture).
.class final Lcom/lumivane/livewallpaper/GifFrameComposer;
.super Ljava/lang/Object;
.source "GifFrameComposer.java"


.field private final data:[B

.field private final reader:Lcom/lumivane/livewallpaper/GifBlockReader;

.field private final lzw:Lcom/lumivane/livewallpaper/GifLzwDecoder;

.field private painter:Lcom/lumivane/livewallpaper/GifFramePainter;

.field width:I

.field height:I

.field private last:[I

.field private saved:[I

.field private previousDisposal:I

.field private previousLeft:I

.field private previousTop:I

.field private previousWidth:I

.field private previousHeight:I


# p1: the file's bytes; p2: its reader, past the header. v0: the LZW decoder.
.method public constructor <init>([BLcom/lumivane/livewallpaper/GifBlockReader;)V
    .registers 4

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V

    iput-object p1, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->data:[B

    iput-object p2, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->reader:Lcom/lumivane/livewallpaper/GifBlockReader;

    new-instance v0, Lcom/lumivane/livewallpaper/GifLzwDecoder;

    invoke-direct {v0}, Lcom/lumivane/livewallpaper/GifLzwDecoder;-><init>()V

    iput-object v0, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->lzw:Lcom/lumivane/livewallpaper/GifLzwDecoder;

    return-void
.end method


# A copy of a frame. p0: the frame. v0: its length; v1: the copy; v2: zero.
.method private static copyOf([I)[I
    .registers 4

    array-length v0, p0

    new-array v1, v0, [I

    const/4 v2, 0x0

    invoke-static {p0, v2, v1, v2, v0}, Ljava/lang/System;->arraycopy(Ljava/lang/Object;ILjava/lang/Object;II)V

    return-object v1
.end method


# Composes the picture the reader stands on and returns the new frame; null when the picture or
# the screen is too large (the animation ends there).
# p1: the most pixels the caller allows for the screen.
# v0: the reader; v1, v2: the picture's pixel count (long); v3, v4: the bound (long); v5: the
# frame; v6: the painter; v7: scratch. v2 to v7 then hold the LZW decoder's call: the decoder,
# the bytes, the data's offset, the minimum code size, the painter and the pixel count.
.method public next(I)[I
    .registers 10

    iget-object v0, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->reader:Lcom/lumivane/livewallpaper/GifBlockReader;

    iget v1, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->width:I

    int-to-long v1, v1

    iget v3, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->height:I

    int-to-long v3, v3

    mul-long/2addr v1, v3

    const-wide/32 v3, 0x4000000

    cmp-long v7, v1, v3

    if-gtz v7, :refused

    iget-object v5, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->last:[I

    if-nez v5, :dispose

    invoke-direct {p0, p1}, Lcom/lumivane/livewallpaper/GifFrameComposer;->start(I)[I

    move-result-object v5

    if-nez v5, :compose

    :refused
    const/4 v5, 0x0

    return-object v5

    :dispose
    invoke-direct {p0}, Lcom/lumivane/livewallpaper/GifFrameComposer;->disposePrevious()[I

    move-result-object v5

    :compose
    iget v7, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->disposal:I

    const/4 v3, 0x3

    if-ne v7, v3, :paint

    invoke-static {v5}, Lcom/lumivane/livewallpaper/GifFrameComposer;->copyOf([I)[I

    move-result-object v3

    iput-object v3, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->saved:[I

    :paint
    iget-object v6, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->painter:Lcom/lumivane/livewallpaper/GifFramePainter;

    iget-object v3, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->data:[B

    invoke-virtual {v6, v5, v0, v3}, Lcom/lumivane/livewallpaper/GifFramePainter;->begin([ILcom/lumivane/livewallpaper/GifBlockReader;[B)V

    iput-object v5, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->last:[I

    invoke-direct {p0}, Lcom/lumivane/livewallpaper/GifFrameComposer;->rememberPicture()V

    long-to-int v7, v1

    iget-object v2, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->lzw:Lcom/lumivane/livewallpaper/GifLzwDecoder;

    iget v4, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->dataStart:I

    iget v5, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->minCodeSize:I

    invoke-virtual/range {v2 .. v7}, Lcom/lumivane/livewallpaper/GifLzwDecoder;->decode([BIILcom/lumivane/livewallpaper/GifFramePainter;I)V

    iget-object v5, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->last:[I

    return-object v5
.end method


# Keeps what the disposal of the current picture needs once the next one comes.
# v0: the reader; v1: a value.
.method private rememberPicture()V
    .registers 3

    iget-object v0, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->reader:Lcom/lumivane/livewallpaper/GifBlockReader;

    iget v1, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->disposal:I

    iput v1, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->previousDisposal:I

    iget v1, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->left:I

    iput v1, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->previousLeft:I

    iget v1, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->top:I

    iput v1, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->previousTop:I

    iget v1, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->width:I

    iput v1, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->previousWidth:I

    iget v1, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->height:I

    iput v1, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->previousHeight:I

    return-void
.end method


# Sets up the screen from the first picture and returns its first frame, filled with the
# starting background; null when the screen is empty or larger than allowed.
# p1: the most pixels the caller allows. v0: the reader; v1: width; v2: height; v3, v4: the
# area (long); v5, v6: a bound (long); v7: scratch.
.method private start(I)[I
    .registers 10

    iget-object v0, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->reader:Lcom/lumivane/livewallpaper/GifBlockReader;

    iget v1, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->screenWidth:I

    if-gtz v1, :width_known

    iget v1, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->left:I

    iget v7, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->width:I

    add-int/2addr v1, v7

    :width_known
    iget v2, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->screenHeight:I

    if-gtz v2, :height_known

    iget v2, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->top:I

    iget v7, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->height:I

    add-int/2addr v2, v7

    :height_known
    if-lez v1, :refused

    if-lez v2, :refused

    int-to-long v3, v1

    int-to-long v5, v2

    mul-long/2addr v3, v5

    int-to-long v5, p1

    cmp-long v7, v3, v5

    if-gtz v7, :refused

    const-wide/32 v5, 0x4000000

    cmp-long v7, v3, v5

    if-gtz v7, :refused

    iput v1, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->width:I

    iput v2, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->height:I

    new-instance v0, Lcom/lumivane/livewallpaper/GifFramePainter;

    invoke-direct {v0, v1, v2}, Lcom/lumivane/livewallpaper/GifFramePainter;-><init>(II)V

    iput-object v0, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->painter:Lcom/lumivane/livewallpaper/GifFramePainter;

    mul-int/2addr v1, v2

    new-array v0, v1, [I

    invoke-direct {p0}, Lcom/lumivane/livewallpaper/GifFrameComposer;->background()I

    move-result v7

    invoke-static {v0, v7}, Ljava/util/Arrays;->fill([II)V

    return-object v0

    :refused
    const/4 v0, 0x0

    return-object v0
.end method


# The colour of the screen before the first picture (see the class comment).
# v0: the reader; v1: the global palette's entries; v2: the background index, then the offset;
# v3: the file's bytes.
.method private background()I
    .registers 5

    iget-object v0, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->reader:Lcom/lumivane/livewallpaper/GifBlockReader;

    iget v1, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->transparentIndex:I

    if-gez v1, :transparent

    iget v1, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->globalPaletteSize:I

    if-eqz v1, :transparent

    iget v2, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->backgroundIndex:I

    add-int/lit8 v1, v1, -0x1

    if-le v2, v1, :in_palette

    move v2, v1

    :in_palette
    mul-int/lit8 v2, v2, 0x3

    iget v1, v0, Lcom/lumivane/livewallpaper/GifBlockReader;->globalPalette:I

    add-int/2addr v2, v1

    iget-object v3, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->data:[B

    invoke-static {v3, v2}, Lcom/lumivane/livewallpaper/GifFramePainter;->colour([BI)I

    move-result v0

    return v0

    :transparent
    const/4 v0, 0x0

    return v0
.end method


# The screen as the previous picture's disposal leaves it, as a new frame.
# v0: the frame; v1: disposal; v2: scratch.
.method private disposePrevious()[I
    .registers 4

    iget v1, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->previousDisposal:I

    const/4 v2, 0x3

    if-ne v1, v2, :copy

    # The screen saved before that picture becomes the new frame as it is.
    iget-object v0, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->saved:[I

    if-eqz v0, :copy

    const/4 v2, 0x0

    iput-object v2, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->saved:[I

    return-object v0

    :copy
    iget-object v0, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->last:[I

    invoke-static {v0}, Lcom/lumivane/livewallpaper/GifFrameComposer;->copyOf([I)[I

    move-result-object v0

    const/4 v2, 0x2

    if-ne v1, v2, :done

    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/GifFrameComposer;->clearPrevious([I)V

    :done
    return-object v0
.end method


# Clears the previous picture's rectangle, clipped to the screen, to transparent.
# p1: the frame. v0: screen width; v1: left edge; v2: right edge (exclusive); v3: row;
# v4: bottom (exclusive); v5: row start, then row end; v6: screen height, then row start;
# v7: zero.
.method private clearPrevious([I)V
    .registers 10

    iget v0, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->width:I

    iget v1, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->previousLeft:I

    iget v2, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->previousWidth:I

    add-int/2addr v2, v1

    invoke-static {v2, v0}, Ljava/lang/Math;->min(II)I

    move-result v2

    if-lt v1, v2, :has_columns

    return-void

    :has_columns
    iget v3, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->previousTop:I

    iget v4, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->previousHeight:I

    add-int/2addr v4, v3

    iget v6, p0, Lcom/lumivane/livewallpaper/GifFrameComposer;->height:I

    invoke-static {v4, v6}, Ljava/lang/Math;->min(II)I

    move-result v4

    :next_row
    if-ge v3, v4, :done

    mul-int v5, v3, v0

    add-int v6, v5, v1

    add-int/2addr v5, v2

    const/4 v7, 0x0

    invoke-static {p1, v6, v5, v7}, Ljava/util/Arrays;->fill([IIII)V

    add-int/lit8 v3, v3, 0x1

    goto :next_row

    :done
    return-void
.end method
