# One wallpaper object (TObjectData): its basic placement and appearance, its five effects, and
# the run-time state the player keeps for it: the layer it is shown in, what the last tick
# worked out (the frame values) and what its layer shows now (the layer values).
.class public final Lcom/lumivane/livewallpaper/ObjectData;
.super Ljava/lang/Object;
.source "ObjectData.java"


# TBasicInfo; appearType 0 from the start, 1 after appearTime ms, 2 by tap
.field public left:I
.field public top:I
.field public width:I
.field public height:I
.field public image:Ljava/lang/String;
.field public transparency:I
.field public appearType:I
.field public appearTime:I
.field public maintainPosition:Z
.field public disappearOnEnd:Z

# TAnimationEffect's own values: 0 GIF, 1 frame list; frames are packaged picture names
.field public animationType:I
.field public gifFile:Ljava/lang/String;
.field public frames:[Ljava/lang/String;

.field public animationEffect:Lcom/lumivane/livewallpaper/Effect;
.field public rotateEffect:Lcom/lumivane/livewallpaper/Effect;
.field public moveEffect:Lcom/lumivane/livewallpaper/Effect;
.field public resizeEffect:Lcom/lumivane/livewallpaper/Effect;
.field public fadeEffect:Lcom/lumivane/livewallpaper/Effect;
# the five above, in the order allEffectsEnded walks them
.field public effects:[Lcom/lumivane/livewallpaper/Effect;

# index of the object's layer; -1 while it has none
.field public objectId:I

# frame values of the last tick (TObjectFrame): centre, size, angle, opacity in percent
.field public visible:Z
.field public frameFile:Ljava/lang/String;
.field public cx:I
.field public cy:I
.field public w:I
.field public h:I
.field public angle:I
.field public alpha:I

# layer values: what the layer shows; opacity is 0..255
.field public layerShown:Z
.field public layerPicture:Landroid/graphics/Bitmap;
.field public layerLeft:I
.field public layerTop:I
.field public layerWidth:I
.field public layerHeight:I
.field public layerAngle:I
.field public layerOpacity:I


# A new object: no layer, empty pictures, five switched-off effects.
# p0 this, v0 a string or effect, v1 the effect array, v2 an index.
.method public constructor <init>()V
    .registers 4

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V

    const/4 v0, -0x1
    iput v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->objectId:I

    const-string v0, ""
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->image:Ljava/lang/String;
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->gifFile:Ljava/lang/String;
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->frameFile:Ljava/lang/String;

    const/4 v0, 0x0
    new-array v0, v0, [Ljava/lang/String;
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->frames:[Ljava/lang/String;

    const/4 v0, 0x5
    new-array v1, v0, [Lcom/lumivane/livewallpaper/Effect;
    iput-object v1, p0, Lcom/lumivane/livewallpaper/ObjectData;->effects:[Lcom/lumivane/livewallpaper/Effect;

    new-instance v0, Lcom/lumivane/livewallpaper/Effect;
    invoke-direct {v0}, Lcom/lumivane/livewallpaper/Effect;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->animationEffect:Lcom/lumivane/livewallpaper/Effect;
    const/4 v2, 0x0
    aput-object v0, v1, v2

    new-instance v0, Lcom/lumivane/livewallpaper/Effect;
    invoke-direct {v0}, Lcom/lumivane/livewallpaper/Effect;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->rotateEffect:Lcom/lumivane/livewallpaper/Effect;
    const/4 v2, 0x1
    aput-object v0, v1, v2

    new-instance v0, Lcom/lumivane/livewallpaper/Effect;
    invoke-direct {v0}, Lcom/lumivane/livewallpaper/Effect;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->moveEffect:Lcom/lumivane/livewallpaper/Effect;
    const/4 v2, 0x2
    aput-object v0, v1, v2

    new-instance v0, Lcom/lumivane/livewallpaper/Effect;
    invoke-direct {v0}, Lcom/lumivane/livewallpaper/Effect;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->fadeEffect:Lcom/lumivane/livewallpaper/Effect;
    const/4 v2, 0x3
    aput-object v0, v1, v2

    new-instance v0, Lcom/lumivane/livewallpaper/Effect;
    invoke-direct {v0}, Lcom/lumivane/livewallpaper/Effect;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->resizeEffect:Lcom/lumivane/livewallpaper/Effect;
    const/4 v2, 0x4
    aput-object v0, v1, v2

    return-void
.end method

# A copy of data (TObjectData.Create(data)) for a tap: every stored value and the stoped flags;
# the copy has no layer yet. The frame list is shared, nobody changes it once read.
# p0 this, p1 data, v0 a value, v1 the copy's effect, v2 data's effect.
.method public constructor <init>(Lcom/lumivane/livewallpaper/ObjectData;)V
    .registers 5

    invoke-direct {p0}, Lcom/lumivane/livewallpaper/ObjectData;-><init>()V

    iget v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->left:I
    iput v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->left:I
    iget v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->top:I
    iput v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->top:I
    iget v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->width:I
    iput v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->width:I
    iget v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->height:I
    iput v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->height:I
    iget-object v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->image:Ljava/lang/String;
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->image:Ljava/lang/String;
    iget v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->transparency:I
    iput v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->transparency:I
    iget v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->appearType:I
    iput v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->appearType:I
    iget v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->appearTime:I
    iput v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->appearTime:I
    iget-boolean v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->maintainPosition:Z
    iput-boolean v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->maintainPosition:Z
    iget-boolean v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->disappearOnEnd:Z
    iput-boolean v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->disappearOnEnd:Z
    iget v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->animationType:I
    iput v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->animationType:I
    iget-object v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->gifFile:Ljava/lang/String;
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->gifFile:Ljava/lang/String;
    iget-object v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->frames:[Ljava/lang/String;
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ObjectData;->frames:[Ljava/lang/String;

    const/4 v0, 0x0

    :copy_effect
    iget-object v1, p0, Lcom/lumivane/livewallpaper/ObjectData;->effects:[Lcom/lumivane/livewallpaper/Effect;
    array-length v2, v1
    if-ge v0, v2, :done
    aget-object v1, v1, v0
    iget-object v2, p1, Lcom/lumivane/livewallpaper/ObjectData;->effects:[Lcom/lumivane/livewallpaper/Effect;
    aget-object v2, v2, v0
    invoke-virtual {v1, v2}, Lcom/lumivane/livewallpaper/Effect;->copyFrom(Lcom/lumivane/livewallpaper/Effect;)V
    add-int/lit8 v0, v0, 0x1
    goto :copy_effect

    :done
    return-void
.end method
