# One effect of an object (TEffect and its five kinds in one record): the common values, the
# run-time "stoped" flag, and the values of the kind it is. Values of the other kinds stay 0.
.class public final Lcom/lumivane/livewallpaper/Effect;
.super Ljava/lang/Object;
.source "Effect.java"


.field public activity:Z
.field public interval:I
.field public step:I
.field public afterEnd:I
.field public stoped:Z

# rotate
.field public direction:I

# move: the centre at the start and at the end
.field public moveFromX:I
.field public moveFromY:I
.field public moveToX:I
.field public moveToY:I

# resize: whole multiples of the object's size
.field public resizeFrom:I
.field public resizeTo:I

# fade: opacity in percent
.field public fadeFrom:I
.field public fadeTo:I


# A switched-off effect; the reader fills in every value.
.method public constructor <init>()V
    .registers 1

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V

    return-void
.end method

# Copies every value of source (Copy of the effect classes). p0 this, p1 source, v0 a value.
.method public copyFrom(Lcom/lumivane/livewallpaper/Effect;)V
    .registers 3

    iget-boolean v0, p1, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    iput-boolean v0, p0, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    iget v0, p1, Lcom/lumivane/livewallpaper/Effect;->interval:I
    iput v0, p0, Lcom/lumivane/livewallpaper/Effect;->interval:I
    iget v0, p1, Lcom/lumivane/livewallpaper/Effect;->step:I
    iput v0, p0, Lcom/lumivane/livewallpaper/Effect;->step:I
    iget v0, p1, Lcom/lumivane/livewallpaper/Effect;->afterEnd:I
    iput v0, p0, Lcom/lumivane/livewallpaper/Effect;->afterEnd:I
    iget-boolean v0, p1, Lcom/lumivane/livewallpaper/Effect;->stoped:Z
    iput-boolean v0, p0, Lcom/lumivane/livewallpaper/Effect;->stoped:Z
    iget v0, p1, Lcom/lumivane/livewallpaper/Effect;->direction:I
    iput v0, p0, Lcom/lumivane/livewallpaper/Effect;->direction:I
    iget v0, p1, Lcom/lumivane/livewallpaper/Effect;->moveFromX:I
    iput v0, p0, Lcom/lumivane/livewallpaper/Effect;->moveFromX:I
    iget v0, p1, Lcom/lumivane/livewallpaper/Effect;->moveFromY:I
    iput v0, p0, Lcom/lumivane/livewallpaper/Effect;->moveFromY:I
    iget v0, p1, Lcom/lumivane/livewallpaper/Effect;->moveToX:I
    iput v0, p0, Lcom/lumivane/livewallpaper/Effect;->moveToX:I
    iget v0, p1, Lcom/lumivane/livewallpaper/Effect;->moveToY:I
    iput v0, p0, Lcom/lumivane/livewallpaper/Effect;->moveToY:I
    iget v0, p1, Lcom/lumivane/livewallpaper/Effect;->resizeFrom:I
    iput v0, p0, Lcom/lumivane/livewallpaper/Effect;->resizeFrom:I
    iget v0, p1, Lcom/lumivane/livewallpaper/Effect;->resizeTo:I
    iput v0, p0, Lcom/lumivane/livewallpaper/Effect;->resizeTo:I
    iget v0, p1, Lcom/lumivane/livewallpaper/Effect;->fadeFrom:I
    iput v0, p0, Lcom/lumivane/livewallpaper/Effect;->fadeFrom:I
    iget v0, p1, Lcom/lumivane/livewallpaper/Effect;->fadeTo:I
    iput v0, p0, Lcom/lumivane/livewallpaper/Effect;->fadeTo:I

    return-void
.end method
