# Paints the palette indices of one GIF picture onto a composed frame as they come out of the
# LZW decoder: it follows the picture's rows (in the four passes of an interlaced picture), skips
# the transparent index, and clips whatever reaches past the logical screen.
#
# A palette index with no palette entry paints opaque black. Colours are ARGB, not premultiplied.
#
# Fields: canvasWidth, canvasHeight (the logical screen); colours (256 ARGB values of the current
# palette); frame (the frame being painted, canvasWidth * canvasHeight pixels row by row); left,
# top, width, height, interlaced, transparentIndex (the picture); column, row (picture-relative
# position of the next index) and pass (0 to 3 of an interlaced picture).
.class final Lcom/lumivane/livewallpaper/GifFramePainter;
.super Ljava/lang/Object;
.source "GifFramePainter.java"


.field private final canvasWidth:I

.field private final canvasHeight:I

.field private final colours:[I

.field private frame:[I

.field private left:I

.field private top:I

.field private width:I

.field private height:I

.field private interlaced:Z

.field private transparentIndex:I

.field private column:I

.field private row:I

.field private pass:I


# p1: the screen's width; p2: its height. v0: the colour table.
.method public constructor <init>(II)V
    .registers 4

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V

    iput p1, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->canvasWidth:I

    iput p2, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->canvasHeight:I

    const/16 v0, 0x100

    new-array v0, v0, [I

    iput-object v0, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->colours:[I

    return-void
.end method


# The opaque colour of the RGB triple at an offset. p0: the bytes; p1: the offset.
# v0: the colour being built; v1: one component.
.method static colour([BI)I
    .registers 4

    const/high16 v0, -0x1000000

    aget-byte v1, p0, p1

    and-int/lit16 v1, v1, 0xff

    shl-int/lit8 v1, v1, 0x10

    or-int/2addr v0, v1

    add-int/lit8 p1, p1, 0x1

    aget-byte v1, p0, p1

    and-int/lit16 v1, v1, 0xff

    shl-int/lit8 v1, v1, 0x8

    or-int/2addr v0, v1

    add-int/lit8 p1, p1, 0x1

    aget-byte v1, p0, p1

    and-int/lit16 v1, v1, 0xff

    or-int/2addr v0, v1

    return v0
.end method


# Prepares for the picture that the reader stands on. p1: the frame to paint on; p2: the
# reader; p3: the file's bytes (for the palette).
# v0: palette index; v1: the palette's entries; v2: its offset; v3: the colour table;
# v4: a colour or a field value.
.method public begin([ILcom/lumivane/livewallpaper/GifBlockReader;[B)V
    .registers 9

    iput-object p1, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->frame:[I

    iget v4, p2, Lcom/lumivane/livewallpaper/GifBlockReader;->left:I

    iput v4, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->left:I

    iget v4, p2, Lcom/lumivane/livewallpaper/GifBlockReader;->top:I

    iput v4, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->top:I

    iget v4, p2, Lcom/lumivane/livewallpaper/GifBlockReader;->width:I

    iput v4, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->width:I

    iget v4, p2, Lcom/lumivane/livewallpaper/GifBlockReader;->height:I

    iput v4, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->height:I

    iget-boolean v4, p2, Lcom/lumivane/livewallpaper/GifBlockReader;->interlaced:Z

    iput-boolean v4, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->interlaced:Z

    iget v4, p2, Lcom/lumivane/livewallpaper/GifBlockReader;->transparentIndex:I

    iput v4, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->transparentIndex:I

    const/4 v4, 0x0

    iput v4, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->column:I

    iput v4, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->row:I

    iput v4, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->pass:I

    iget v1, p2, Lcom/lumivane/livewallpaper/GifBlockReader;->paletteSize:I

    iget v2, p2, Lcom/lumivane/livewallpaper/GifBlockReader;->palette:I

    iget-object v3, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->colours:[I

    const/4 v0, 0x0

    :next_index
    const/16 v4, 0x100

    if-ge v0, v4, :done

    const/high16 v4, -0x1000000

    if-ge v0, v1, :store

    invoke-static {p3, v2}, Lcom/lumivane/livewallpaper/GifFramePainter;->colour([BI)I

    move-result v4

    add-int/lit8 v2, v2, 0x3

    :store
    aput v4, v3, v0

    add-int/lit8 v0, v0, 0x1

    goto :next_index

    :done
    return-void
.end method


# Paints the next indices of the picture. p1: the indices; p2: how many of them to take.
# v0: index into p1; v1: a palette index; v2: the frame; v3: the colour table; v4: screen width;
# v5: screen height; v6: column; v7: the screen row of the picture's current row; v8: the
# picture's left edge; v9: its width; v10: the transparent index; v11: screen column;
# v12: pixel offset, then scratch.
.method public put([BI)V
    .registers 16

    iget-object v2, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->frame:[I

    iget-object v3, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->colours:[I

    iget v4, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->canvasWidth:I

    iget v5, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->canvasHeight:I

    iget v6, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->column:I

    iget v8, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->left:I

    iget v9, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->width:I

    iget v10, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->transparentIndex:I

    invoke-direct {p0}, Lcom/lumivane/livewallpaper/GifFramePainter;->screenRow()I

    move-result v7

    const/4 v0, 0x0

    :next_pixel
    if-ge v0, p2, :done

    aget-byte v1, p1, v0

    and-int/lit16 v1, v1, 0xff

    if-eq v1, v10, :advance

    if-ge v7, v5, :advance

    add-int v11, v8, v6

    if-ge v11, v4, :advance

    mul-int v12, v7, v4

    add-int/2addr v12, v11

    aget v1, v3, v1

    aput v1, v2, v12

    :advance
    add-int/lit8 v0, v0, 0x1

    add-int/lit8 v6, v6, 0x1

    if-lt v6, v9, :next_pixel

    const/4 v6, 0x0

    invoke-direct {p0}, Lcom/lumivane/livewallpaper/GifFramePainter;->nextRow()V

    invoke-direct {p0}, Lcom/lumivane/livewallpaper/GifFramePainter;->screenRow()I

    move-result v7

    goto :next_pixel

    :done
    iput v6, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->column:I

    return-void
.end method


# The screen row of the picture's current row. v0: top; v1: row.
.method private screenRow()I
    .registers 3

    iget v0, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->top:I

    iget v1, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->row:I

    add-int/2addr v0, v1

    return v0
.end method


# Moves to the picture's next row. An interlaced picture sends rows 0, 8, 16 ... in pass 0,
# 4, 12 ... in pass 1, 2, 6 ... in pass 2 and 1, 3, 5 ... in pass 3: pass p > 0 starts at row
# 8 >> p and steps by 16 >> p, pass 0 steps by 8.
# v0: row; v1: pass; v2: the picture's height; v3: step or scratch.
.method private nextRow()V
    .registers 5

    iget v0, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->row:I

    iget-boolean v3, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->interlaced:Z

    if-nez v3, :interlaced

    add-int/lit8 v0, v0, 0x1

    goto :store

    :interlaced
    iget v1, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->pass:I

    iget v2, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->height:I

    const/16 v3, 0x8

    if-eqz v1, :step

    const/16 v3, 0x10

    shr-int/2addr v3, v1

    :step
    add-int/2addr v0, v3

    :next_pass
    if-lt v0, v2, :store_pass

    const/4 v3, 0x3

    if-ge v1, v3, :store_pass

    add-int/lit8 v1, v1, 0x1

    const/16 v0, 0x8

    shr-int/2addr v0, v1

    goto :next_pass

    :store_pass
    iput v1, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->pass:I

    :store
    iput v0, p0, Lcom/lumivane/livewallpaper/GifFramePainter;->row:I

    return-void
.end method
