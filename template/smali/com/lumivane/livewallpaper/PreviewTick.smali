# The evaluation of one tick for one object: from the milliseconds elapsed since the start, what
# the object shows. 32-bit integer arithmetic that wraps, divisions that truncate toward zero,
# rounding with ties to the even neighbour: the player plays exactly as the desktop preview.
# A run of 0 steps or an interval of 0 shows the effect's end state.
.class public final Lcom/lumivane/livewallpaper/PreviewTick;
.super Ljava/lang/Object;
.source "PreviewTick.java"


# Static functions only. p0 this.
.method private constructor <init>()V
    .registers 1
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    return-void
.end method

# Truncating division; a divisor of 0 gives 0. p0 a, p1 b.
.method public static Div(II)I
    .registers 2

    if-nez p1, :divide
    const/4 p0, 0x0
    return p0

    :divide
    div-int p0, p0, p1
    return p0
.end method

# Nearest integer, ties to even, wrapped to 32 bits; not-a-number gives 0. p0-p1 x.
.method public static Round(D)I
    .registers 2

    invoke-static {p0, p1}, Ljava/lang/Math;->rint(D)D
    move-result-wide p0
    double-to-long p0, p0
    long-to-int p0, p0
    return p0
.end method

# Step k of a run of n steps (n >= 1) once k has gone past the run: cycles, or for
# back-and-forth (2) runs every other pass backwards. p0 k, p1 n, p2 afterEnd, v0 q, v1 r.
.method public static CycleReduction(III)I
    .registers 5

    div-int v0, p0, p1
    rem-int v1, p0, p1
    const/4 p0, 0x2
    if-ne p2, p0, :forwards
    rem-int/lit8 v0, v0, 0x2
    if-eqz v0, :forwards
    sub-int v1, p1, v1
    add-int/lit8 v1, v1, -0x1

    :forwards
    return v1
.end method

# Where an effect with a run of n steps stands at tick t: its step, or -1 for its end state.
# An effect that stops at its end (afterEnd 0) is marked stopped there.
# p0 effect, p1 t, p2 n, p3 afterEnd, v0 interval then k, v1 reducible.
.method public static RunPosition(Lcom/lumivane/livewallpaper/Effect;III)I
    .registers 6

    iget-boolean v0, p0, Lcom/lumivane/livewallpaper/Effect;->stoped:Z
    if-nez v0, :end_state

    const/4 v1, 0x0
    const/4 v0, 0x1
    if-lt p2, v0, :check_end
    iget v0, p0, Lcom/lumivane/livewallpaper/Effect;->interval:I
    if-lez v0, :check_end
    const/4 v1, 0x1
    div-int v0, p1, v0
    if-ge v0, p2, :check_end
    return v0

    :check_end
    if-nez p3, :goes_on
    const/4 p1, 0x1
    iput-boolean p1, p0, Lcom/lumivane/livewallpaper/Effect;->stoped:Z
    goto :end_state

    :goes_on
    if-eqz v1, :end_state
    invoke-static {v0, p2, p3}, Lcom/lumivane/livewallpaper/PreviewTick;->CycleReduction(III)I
    move-result v0
    return v0

    :end_state
    const/4 v0, -0x1
    return v0
.end method

# Frame animation: frame t div interval, cycling forwards also for back-and-forth; the last
# frame once stopped. p0 object, p1 t, v0 effect, v1 frames, v2 count, v3 rule then position.
.method private static Animate(Lcom/lumivane/livewallpaper/ObjectData;I)V
    .registers 6

    iget-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->animationEffect:Lcom/lumivane/livewallpaper/Effect;
    iget-boolean v1, v0, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    if-eqz v1, :done
    iget-object v1, p0, Lcom/lumivane/livewallpaper/ObjectData;->frames:[Ljava/lang/String;
    array-length v2, v1
    if-eqz v2, :done

    iget v3, v0, Lcom/lumivane/livewallpaper/Effect;->afterEnd:I
    if-eqz v3, :rule_known
    const/4 v3, 0x1

    :rule_known
    invoke-static {v0, p1, v2, v3}, Lcom/lumivane/livewallpaper/PreviewTick;->RunPosition(Lcom/lumivane/livewallpaper/Effect;III)I
    move-result v3
    if-gez v3, :show
    add-int/lit8 v3, v2, -0x1

    :show
    aget-object v1, v1, v3
    iput-object v1, p0, Lcom/lumivane/livewallpaper/ObjectData;->frameFile:Ljava/lang/String;

    :done
    return-void
.end method

# Rotation: step degrees per step over one full turn, 0 once stopped; clockwise (1) negates.
# p0 object, p1 t, v0 effect, v1 step, v2 n then position, v3 angle.
.method private static Rotate(Lcom/lumivane/livewallpaper/ObjectData;I)V
    .registers 6

    iget-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->rotateEffect:Lcom/lumivane/livewallpaper/Effect;
    iget-boolean v1, v0, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    if-eqz v1, :done

    iget v1, v0, Lcom/lumivane/livewallpaper/Effect;->step:I
    const/16 v2, 0x168
    invoke-static {v2, v1}, Lcom/lumivane/livewallpaper/PreviewTick;->Div(II)I
    move-result v2
    iget v3, v0, Lcom/lumivane/livewallpaper/Effect;->afterEnd:I
    invoke-static {v0, p1, v2, v3}, Lcom/lumivane/livewallpaper/PreviewTick;->RunPosition(Lcom/lumivane/livewallpaper/Effect;III)I
    move-result v2

    const/4 v3, 0x0
    if-ltz v2, :turned
    mul-int v3, v2, v1

    :turned
    iget v1, v0, Lcom/lumivane/livewallpaper/Effect;->direction:I
    const/4 v2, 0x1
    if-ne v1, v2, :set
    neg-int v3, v3

    :set
    iput v3, p0, Lcom/lumivane/livewallpaper/ObjectData;->angle:I

    :done
    return-void
.end method

# Movement: the centre goes step percent of the way per step, (p * d * step) div 100 from the
# start point; the end point once stopped.
# p0 object, p1 t, v0 effect, v1 step, v2 n then position, v3 afterEnd then a coordinate, v4 from.
.method private static Move(Lcom/lumivane/livewallpaper/ObjectData;I)V
    .registers 7

    iget-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->moveEffect:Lcom/lumivane/livewallpaper/Effect;
    iget-boolean v1, v0, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    if-eqz v1, :done

    iget v1, v0, Lcom/lumivane/livewallpaper/Effect;->step:I
    const/16 v2, 0x64
    invoke-static {v2, v1}, Lcom/lumivane/livewallpaper/PreviewTick;->Div(II)I
    move-result v2
    iget v3, v0, Lcom/lumivane/livewallpaper/Effect;->afterEnd:I
    invoke-static {v0, p1, v2, v3}, Lcom/lumivane/livewallpaper/PreviewTick;->RunPosition(Lcom/lumivane/livewallpaper/Effect;III)I
    move-result v2
    if-gez v2, :on_the_way

    iget v3, v0, Lcom/lumivane/livewallpaper/Effect;->moveToX:I
    iput v3, p0, Lcom/lumivane/livewallpaper/ObjectData;->cx:I
    iget v3, v0, Lcom/lumivane/livewallpaper/Effect;->moveToY:I
    iput v3, p0, Lcom/lumivane/livewallpaper/ObjectData;->cy:I
    return-void

    :on_the_way
    iget v3, v0, Lcom/lumivane/livewallpaper/Effect;->moveToX:I
    iget v4, v0, Lcom/lumivane/livewallpaper/Effect;->moveFromX:I
    sub-int/2addr v3, v4
    mul-int/2addr v3, v2
    mul-int/2addr v3, v1
    div-int/lit8 v3, v3, 0x64
    add-int/2addr v3, v4
    iput v3, p0, Lcom/lumivane/livewallpaper/ObjectData;->cx:I

    iget v3, v0, Lcom/lumivane/livewallpaper/Effect;->moveToY:I
    iget v4, v0, Lcom/lumivane/livewallpaper/Effect;->moveFromY:I
    sub-int/2addr v3, v4
    mul-int/2addr v3, v2
    mul-int/2addr v3, v1
    div-int/lit8 v3, v3, 0x64
    add-int/2addr v3, v4
    iput v3, p0, Lcom/lumivane/livewallpaper/ObjectData;->cy:I

    :done
    return-void
.end method

# Resize: multiple m = from + ((to - from) * p * step) / 100 in floating point, size Round(basic
# size * m); basic size * to once stopped.
# p0 object, p1 t, v0 effect, v1 step, v2 n then position, v3 afterEnd then the way,
# v4-v5 m, v6-v7 a size as double, v8 a size.
.method private static Resize(Lcom/lumivane/livewallpaper/ObjectData;I)V
    .registers 12

    iget-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->resizeEffect:Lcom/lumivane/livewallpaper/Effect;
    iget-boolean v1, v0, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    if-eqz v1, :done

    iget v1, v0, Lcom/lumivane/livewallpaper/Effect;->step:I
    const/16 v2, 0x64
    invoke-static {v2, v1}, Lcom/lumivane/livewallpaper/PreviewTick;->Div(II)I
    move-result v2
    iget v3, v0, Lcom/lumivane/livewallpaper/Effect;->afterEnd:I
    invoke-static {v0, p1, v2, v3}, Lcom/lumivane/livewallpaper/PreviewTick;->RunPosition(Lcom/lumivane/livewallpaper/Effect;III)I
    move-result v2
    if-gez v2, :on_the_way

    iget v3, v0, Lcom/lumivane/livewallpaper/Effect;->resizeTo:I
    iget v8, p0, Lcom/lumivane/livewallpaper/ObjectData;->width:I
    mul-int/2addr v8, v3
    iput v8, p0, Lcom/lumivane/livewallpaper/ObjectData;->w:I
    iget v8, p0, Lcom/lumivane/livewallpaper/ObjectData;->height:I
    mul-int/2addr v8, v3
    iput v8, p0, Lcom/lumivane/livewallpaper/ObjectData;->h:I
    return-void

    :on_the_way
    iget v3, v0, Lcom/lumivane/livewallpaper/Effect;->resizeTo:I
    iget v8, v0, Lcom/lumivane/livewallpaper/Effect;->resizeFrom:I
    sub-int/2addr v3, v8
    mul-int/2addr v3, v2
    mul-int/2addr v3, v1
    int-to-double v4, v3
    const-wide/high16 v6, 0x4059000000000000L    # 100.0
    div-double/2addr v4, v6
    int-to-double v6, v8
    add-double v4, v6, v4

    iget v8, p0, Lcom/lumivane/livewallpaper/ObjectData;->width:I
    int-to-double v6, v8
    mul-double/2addr v6, v4
    invoke-static {v6, v7}, Lcom/lumivane/livewallpaper/PreviewTick;->Round(D)I
    move-result v8
    iput v8, p0, Lcom/lumivane/livewallpaper/ObjectData;->w:I

    iget v8, p0, Lcom/lumivane/livewallpaper/ObjectData;->height:I
    int-to-double v6, v8
    mul-double/2addr v6, v4
    invoke-static {v6, v7}, Lcom/lumivane/livewallpaper/PreviewTick;->Round(D)I
    move-result v8
    iput v8, p0, Lcom/lumivane/livewallpaper/ObjectData;->h:I

    :done
    return-void
.end method

# Fade: opacity from fadeFrom by step percentage points per step (negated when fading down),
# fadeTo once stopped. p0 object, p1 t, v0 effect, v1 s, v2 from, v3 to, v4 n then position.
.method private static Fade(Lcom/lumivane/livewallpaper/ObjectData;I)V
    .registers 8

    iget-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->fadeEffect:Lcom/lumivane/livewallpaper/Effect;
    iget-boolean v1, v0, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    if-eqz v1, :done

    iget v1, v0, Lcom/lumivane/livewallpaper/Effect;->step:I
    iget v2, v0, Lcom/lumivane/livewallpaper/Effect;->fadeFrom:I
    iget v3, v0, Lcom/lumivane/livewallpaper/Effect;->fadeTo:I
    if-le v2, v3, :upwards
    neg-int v1, v1

    :upwards
    sub-int v4, v3, v2
    invoke-static {v4, v1}, Lcom/lumivane/livewallpaper/PreviewTick;->Div(II)I
    move-result v4
    iget v5, v0, Lcom/lumivane/livewallpaper/Effect;->afterEnd:I
    invoke-static {v0, p1, v4, v5}, Lcom/lumivane/livewallpaper/PreviewTick;->RunPosition(Lcom/lumivane/livewallpaper/Effect;III)I
    move-result v4
    if-gez v4, :on_the_way
    iput v3, p0, Lcom/lumivane/livewallpaper/ObjectData;->alpha:I
    return-void

    :on_the_way
    mul-int/2addr v4, v1
    add-int/2addr v4, v2
    iput v4, p0, Lcom/lumivane/livewallpaper/ObjectData;->alpha:I

    :done
    return-void
.end method

# Whether the object shows at elapsed ms at all, and the tick count its effects run from
# (-1: it does not show). p0 object, p1 elapsed, v0 t, v1 type then appearTime, v2 a constant.
.method private static AppearTicks(Lcom/lumivane/livewallpaper/ObjectData;I)I
    .registers 5

    div-int/lit8 v0, p1, 0x19
    iget v1, p0, Lcom/lumivane/livewallpaper/ObjectData;->appearType:I
    if-eqz v1, :shows
    const/4 v2, 0x1
    if-ne v1, v2, :hidden
    iget v1, p0, Lcom/lumivane/livewallpaper/ObjectData;->appearTime:I
    if-ge p1, v1, :after_delay

    :hidden
    const/4 v0, -0x1
    return v0

    :after_delay
    div-int/lit8 v1, v1, 0x19
    sub-int/2addr v0, v1

    :shows
    return v0
.end method

# Evaluates one tick of object at elapsed ms into its frame values (EvaluateObject): start
# values from the basic info, visibility, then the five effects in order. Sets the stoped flag
# of every effect that reaches its end with afterEnd 0; changes nothing else.
# p0 object, p1 elapsed, v0 t, v1 ended, v2 v3 values.
.method public static EvaluateObject(Lcom/lumivane/livewallpaper/ObjectData;I)V
    .registers 6

    invoke-static {p0}, Lcom/lumivane/livewallpaper/PreviewTick;->allEffectsEnded(Lcom/lumivane/livewallpaper/ObjectData;)Z
    move-result v1

    iget-object v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->image:Ljava/lang/String;
    iput-object v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->frameFile:Ljava/lang/String;
    iget v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->transparency:I
    iput v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->alpha:I
    iget v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->width:I
    iput v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->w:I
    div-int/lit8 v2, v2, 0x2
    iget v3, p0, Lcom/lumivane/livewallpaper/ObjectData;->left:I
    add-int/2addr v2, v3
    iput v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->cx:I
    iget v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->height:I
    iput v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->h:I
    div-int/lit8 v2, v2, 0x2
    iget v3, p0, Lcom/lumivane/livewallpaper/ObjectData;->top:I
    add-int/2addr v2, v3
    iput v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->cy:I
    const/4 v2, 0x0
    iput v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->angle:I
    iput-boolean v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->visible:Z

    invoke-static {p0, p1}, Lcom/lumivane/livewallpaper/PreviewTick;->AppearTicks(Lcom/lumivane/livewallpaper/ObjectData;I)I
    move-result v0
    if-ltz v0, :hidden
    iget-boolean v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->disappearOnEnd:Z
    and-int/2addr v2, v1
    if-nez v2, :hidden

    const/4 v2, 0x1
    iput-boolean v2, p0, Lcom/lumivane/livewallpaper/ObjectData;->visible:Z
    invoke-static {p0, v0}, Lcom/lumivane/livewallpaper/PreviewTick;->Animate(Lcom/lumivane/livewallpaper/ObjectData;I)V
    invoke-static {p0, v0}, Lcom/lumivane/livewallpaper/PreviewTick;->Rotate(Lcom/lumivane/livewallpaper/ObjectData;I)V
    invoke-static {p0, v0}, Lcom/lumivane/livewallpaper/PreviewTick;->Move(Lcom/lumivane/livewallpaper/ObjectData;I)V
    invoke-static {p0, v0}, Lcom/lumivane/livewallpaper/PreviewTick;->Resize(Lcom/lumivane/livewallpaper/ObjectData;I)V
    invoke-static {p0, v0}, Lcom/lumivane/livewallpaper/PreviewTick;->Fade(Lcom/lumivane/livewallpaper/ObjectData;I)V

    :hidden
    return-void
.end method

# True when at least one effect is active and every active one passes the test: 0 asks
# whether it has stopped, 1 whether it stops at its end (afterEnd 0).
# p0 object, p1 test, v0 effects, v1 index, v2 effect, v3 value, v4 any active.
.method private static EveryActiveEffect(Lcom/lumivane/livewallpaper/ObjectData;I)Z
    .registers 7

    iget-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->effects:[Lcom/lumivane/livewallpaper/Effect;
    const/4 v1, 0x0
    const/4 v4, 0x0

    :next
    array-length v2, v0
    if-ge v1, v2, :walked
    aget-object v2, v0, v1
    add-int/lit8 v1, v1, 0x1
    iget-boolean v3, v2, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    if-eqz v3, :next
    const/4 v4, 0x1
    if-nez p1, :stops_at_end
    iget-boolean v3, v2, Lcom/lumivane/livewallpaper/Effect;->stoped:Z
    if-eqz v3, :fails
    goto :next

    :stops_at_end
    iget v3, v2, Lcom/lumivane/livewallpaper/Effect;->afterEnd:I
    if-nez v3, :fails
    goto :next

    :fails
    const/4 v4, 0x0

    :walked
    return v4
.end method

# False without an active effect; otherwise whether every active effect has stopped. p0 object.
.method public static allEffectsEnded(Lcom/lumivane/livewallpaper/ObjectData;)Z
    .registers 2

    const/4 v0, 0x0
    invoke-static {p0, v0}, Lcom/lumivane/livewallpaper/PreviewTick;->EveryActiveEffect(Lcom/lumivane/livewallpaper/ObjectData;I)Z
    move-result v0
    return v0
.end method

# The object hides once done: disappearOnEnd, some effect active, every active one stops.
# p0 object, v0 result.
.method public static endsAndDisappears(Lcom/lumivane/livewallpaper/ObjectData;)Z
    .registers 2

    iget-boolean v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->disappearOnEnd:Z
    if-eqz v0, :done
    const/4 v0, 0x1
    invoke-static {p0, v0}, Lcom/lumivane/livewallpaper/PreviewTick;->EveryActiveEffect(Lcom/lumivane/livewallpaper/ObjectData;I)Z
    move-result v0

    :done
    return v0
.end method

# Whether a later tick can still show the object differently, judged after it was evaluated at
# elapsed ms: it has yet to appear, or it has an active effect that has not ended, or it ended
# and is still shown although it disappears on end. By-tap objects show only through copies.
# p0 object, p1 elapsed, v0 a value, v1 a constant.
.method public static canChange(Lcom/lumivane/livewallpaper/ObjectData;I)Z
    .registers 4

    iget v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->appearType:I
    const/4 v1, 0x2
    if-eq v0, v1, :settled
    const/4 v1, 0x1
    if-ne v0, v1, :appeared
    iget v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->appearTime:I
    if-lt p1, v0, :changes

    :appeared
    iget-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->effects:[Lcom/lumivane/livewallpaper/Effect;
    const/4 v1, 0x0
    :find_active
    array-length p1, v0
    if-ge v1, p1, :settled
    aget-object p1, v0, v1
    iget-boolean p1, p1, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    add-int/lit8 v1, v1, 0x1
    if-eqz p1, :find_active

    invoke-static {p0}, Lcom/lumivane/livewallpaper/PreviewTick;->allEffectsEnded(Lcom/lumivane/livewallpaper/ObjectData;)Z
    move-result v0
    if-eqz v0, :changes
    iget-boolean v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->disappearOnEnd:Z
    iget-boolean v1, p0, Lcom/lumivane/livewallpaper/ObjectData;->visible:Z
    and-int/2addr v0, v1
    if-nez v0, :changes

    :settled
    const/4 v0, 0x0
    return v0

    :changes
    const/4 v0, 0x1
    return v0
.end method

# Layer opacity 0..255 for an opacity in percent: Round(alpha * 2.5), so 100 % gives 250.
# p0 alpha, v0-v1 alpha as double, v2-v3 2.5.
.method public static LayerOpacity(I)I
    .registers 5

    int-to-double v0, p0
    const-wide/high16 v2, 0x4004000000000000L    # 2.5
    mul-double/2addr v0, v2
    invoke-static {v0, v1}, Lcom/lumivane/livewallpaper/PreviewTick;->Round(D)I
    move-result v0
    if-gez v0, :not_negative
    const/4 v0, 0x0
    :not_negative
    const/16 v1, 0xff
    if-le v0, v1, :in_range
    move v0, v1
    :in_range
    return v0
.end method
