# The packaged wallpaper description (assets/wallpaper.xml) read with the platform's pull
# parser, by the desktop reader's rules: a required attribute that is missing or invalid, or a
# missing element, ends the reading and keeps the objects read before; a picture that is not
# among the packaged files drops its object; frames are taken up to the first missing one.
# Paths are packaged file names; a path of another machine is found again by its file name.
.class public final Lcom/lumivane/livewallpaper/WallpaperDescription;
.super Ljava/lang/Object;
.source "WallpaperDescription.java"


.field public background:Ljava/lang/String;
.field public objects:Ljava/util/ArrayList;

.field private parser:Lorg/xmlpull/v1/XmlPullParser;
# the packaged file names
.field private assetNames:Ljava/util/Set;
# outcome of the element being read: 1 read, 2 drop the object, 3 stop reading
.field private code:I
# the object's "frames" element was found, and the frame texts in it
.field private framesSeen:Z
.field private storedFrames:Ljava/util/ArrayList;


# p0 this, p1 the packaged file names, v0 a value.
.method private constructor <init>(Ljava/util/Set;)V
    .registers 3

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->assetNames:Ljava/util/Set;
    const-string v0, ""
    iput-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->background:Ljava/lang/String;
    new-instance v0, Ljava/util/ArrayList;
    invoke-direct {v0}, Ljava/util/ArrayList;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->objects:Ljava/util/ArrayList;
    new-instance v0, Ljava/util/ArrayList;
    invoke-direct {v0}, Ljava/util/ArrayList;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->storedFrames:Ljava/util/ArrayList;
    return-void
.end method

# Reads a description; never fails: a broken file gives what could be read before the fault.
# p0 the file's stream, p1 the packaged file names, v0 the description, v1 the parser.
.method public static read(Ljava/io/InputStream;Ljava/util/Set;)Lcom/lumivane/livewallpaper/WallpaperDescription;
    .registers 4

    new-instance v0, Lcom/lumivane/livewallpaper/WallpaperDescription;
    invoke-direct {v0, p1}, Lcom/lumivane/livewallpaper/WallpaperDescription;-><init>(Ljava/util/Set;)V

    :try_start
    invoke-static {}, Landroid/util/Xml;->newPullParser()Lorg/xmlpull/v1/XmlPullParser;
    move-result-object v1
    const/4 p1, 0x0
    invoke-interface {v1, p0, p1}, Lorg/xmlpull/v1/XmlPullParser;->setInput(Ljava/io/InputStream;Ljava/lang/String;)V
    iput-object v1, v0, Lcom/lumivane/livewallpaper/WallpaperDescription;->parser:Lorg/xmlpull/v1/XmlPullParser;
    invoke-direct {v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->readDocument()V
    :try_end
    .catch Ljava/lang/Exception; {:try_start .. :try_end} :broken

    :broken
    const/4 p1, 0x0
    iput-object p1, v0, Lcom/lumivane/livewallpaper/WallpaperDescription;->parser:Lorg/xmlpull/v1/XmlPullParser;
    return-object v0
.end method

# Walks the root's children: the first "background" and the first "objects".
# p0 this, v0 parser, v1 event, v2 depth then name, v3 background read, v4 objects read, v5 text.
.method private readDocument()V
    .registers 7

    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->parser:Lorg/xmlpull/v1/XmlPullParser;
    const/4 v3, 0x0
    const/4 v4, 0x0

    :next_event
    invoke-interface {v0}, Lorg/xmlpull/v1/XmlPullParser;->next()I
    move-result v1
    const/4 v2, 0x1
    if-ne v1, v2, :not_ended
    return-void

    :not_ended
    const/4 v2, 0x2
    if-ne v1, v2, :next_event
    invoke-interface {v0}, Lorg/xmlpull/v1/XmlPullParser;->getDepth()I
    move-result v2
    const/4 v1, 0x2
    if-ne v2, v1, :next_event
    invoke-interface {v0}, Lorg/xmlpull/v1/XmlPullParser;->getName()Ljava/lang/String;
    move-result-object v2

    if-nez v3, :after_background
    const-string v1, "background"
    invoke-virtual {v1, v2}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v1
    if-eqz v1, :after_background
    const/4 v3, 0x1
    invoke-interface {v0}, Lorg/xmlpull/v1/XmlPullParser;->nextText()Ljava/lang/String;
    move-result-object v5
    invoke-direct {p0, v5}, Lcom/lumivane/livewallpaper/WallpaperDescription;->resolve(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v1
    if-nez v1, :background_found
    # without its background the wallpaper keeps no objects
    iput-object v5, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->background:Ljava/lang/String;
    return-void

    :background_found
    iput-object v1, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->background:Ljava/lang/String;
    goto :next_event

    :after_background
    if-nez v4, :next_event
    const-string v1, "objects"
    invoke-virtual {v1, v2}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v1
    if-eqz v1, :next_event
    const/4 v4, 0x1
    invoke-direct {p0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->readObjects()Z
    move-result v1
    if-nez v1, :next_event
    return-void
.end method

# Reads the "object" elements of "objects" in order; false when reading ends early.
# p0 this, v0 parser, v1 event, v2 depth, v3 name or object, v4 a constant.
.method private readObjects()Z
    .registers 6

    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->parser:Lorg/xmlpull/v1/XmlPullParser;

    :next_event
    invoke-interface {v0}, Lorg/xmlpull/v1/XmlPullParser;->next()I
    move-result v1
    invoke-interface {v0}, Lorg/xmlpull/v1/XmlPullParser;->getDepth()I
    move-result v2
    const/4 v4, 0x3
    if-ne v1, v4, :not_end_tag
    const/4 v4, 0x2
    if-ne v2, v4, :next_event
    const/4 v4, 0x1
    return v4

    :not_end_tag
    const/4 v4, 0x1
    if-ne v1, v4, :not_ended
    const/4 v4, 0x0
    return v4

    :not_ended
    const/4 v4, 0x2
    if-ne v1, v4, :next_event
    const/4 v4, 0x3
    if-ne v2, v4, :next_event
    invoke-interface {v0}, Lorg/xmlpull/v1/XmlPullParser;->getName()Ljava/lang/String;
    move-result-object v3
    const-string v4, "object"
    invoke-virtual {v4, v3}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v4
    if-eqz v4, :next_event

    invoke-direct {p0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->readObject()V
    iget v3, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->code:I
    const/4 v4, 0x3
    if-ne v3, v4, :go_on
    const/4 v4, 0x0
    return v4

    :go_on
    goto :next_event
.end method

# The names of an object's elements, in the order their faults count.
.method static constructor <clinit>()V
    .registers 3

    const/4 v0, 0x6
    new-array v0, v0, [Ljava/lang/String;
    const/4 v1, 0x0
    const-string v2, "basic"
    aput-object v2, v0, v1
    const/4 v1, 0x1
    const-string v2, "animation"
    aput-object v2, v0, v1
    const/4 v1, 0x2
    const-string v2, "rotate"
    aput-object v2, v0, v1
    const/4 v1, 0x3
    const-string v2, "move"
    aput-object v2, v0, v1
    const/4 v1, 0x4
    const-string v2, "resize"
    aput-object v2, v0, v1
    const/4 v1, 0x5
    const-string v2, "fade"
    aput-object v2, v0, v1
    sput-object v0, Lcom/lumivane/livewallpaper/WallpaperDescription;->ELEMENTS:[Ljava/lang/String;
    return-void
.end method

.field private static ELEMENTS:[Ljava/lang/String;

# Reads one "object" element up to its end tag. Sets code to 1 when the object was appended,
# 2 when it was dropped, 3 when reading ends here. Only the first element of each name counts.
# p0 this, v0 parser, v1 event, v2 depth, v3 name then index, v4 a value, v5 the object,
# v6 outcome of each element (0: missing), v7 element being read (-1: none), v8 in "frames".
.method private readObject()V
    .registers 10

    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->parser:Lorg/xmlpull/v1/XmlPullParser;
    new-instance v5, Lcom/lumivane/livewallpaper/ObjectData;
    invoke-direct {v5}, Lcom/lumivane/livewallpaper/ObjectData;-><init>()V
    const/4 v4, 0x6
    new-array v6, v4, [I
    const/4 v4, 0x0
    iput-boolean v4, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->framesSeen:Z
    iget-object v4, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->storedFrames:Ljava/util/ArrayList;
    invoke-virtual {v4}, Ljava/util/ArrayList;->clear()V
    const/4 v7, -0x1
    const/4 v8, 0x0

    :next_event
    invoke-interface {v0}, Lorg/xmlpull/v1/XmlPullParser;->next()I
    move-result v1
    invoke-interface {v0}, Lorg/xmlpull/v1/XmlPullParser;->getDepth()I
    move-result v2

    const/4 v4, 0x1
    if-ne v1, v4, :not_ended
    const/4 v4, 0x3
    iput v4, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->code:I
    return-void

    :not_ended
    const/4 v4, 0x3
    if-ne v1, v4, :not_end_tag
    if-eq v2, v4, :finish
    const/4 v4, 0x4
    if-ne v2, v4, :not_element_end
    const/4 v7, -0x1
    :not_element_end
    const/4 v4, 0x5
    if-ne v2, v4, :next_event
    const/4 v8, 0x0
    goto :next_event

    :not_end_tag
    const/4 v4, 0x2
    if-ne v1, v4, :next_event
    invoke-interface {v0}, Lorg/xmlpull/v1/XmlPullParser;->getName()Ljava/lang/String;
    move-result-object v3

    const/4 v4, 0x4
    if-ne v2, v4, :not_element
    invoke-static {v3}, Lcom/lumivane/livewallpaper/WallpaperDescription;->elementIndex(Ljava/lang/String;)I
    move-result v7
    if-ltz v7, :next_event
    aget v4, v6, v7
    if-eqz v4, :first_of_its_name
    const/4 v7, -0x1
    goto :next_event
    :first_of_its_name
    const/4 v4, 0x1
    iput v4, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->code:I
    invoke-direct {p0, v7, v5}, Lcom/lumivane/livewallpaper/WallpaperDescription;->readElement(ILcom/lumivane/livewallpaper/ObjectData;)V
    iget v4, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->code:I
    aput v4, v6, v7
    goto :next_event

    :not_element
    const/4 v4, 0x5
    if-ne v2, v4, :not_frames
    const/4 v4, 0x1
    if-ne v7, v4, :next_event
    iget-boolean v4, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->framesSeen:Z
    if-nez v4, :next_event
    const-string v4, "frames"
    invoke-virtual {v4, v3}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v4
    if-eqz v4, :next_event
    const/4 v4, 0x1
    iput-boolean v4, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->framesSeen:Z
    const/4 v8, 0x1
    goto :next_event

    :not_frames
    const/4 v4, 0x6
    if-ne v2, v4, :next_event
    if-eqz v8, :next_event
    const-string v4, "frame"
    invoke-virtual {v4, v3}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v4
    if-eqz v4, :next_event
    invoke-interface {v0}, Lorg/xmlpull/v1/XmlPullParser;->nextText()Ljava/lang/String;
    move-result-object v3
    iget-object v4, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->storedFrames:Ljava/util/ArrayList;
    invoke-virtual {v4, v3}, Ljava/util/ArrayList;->add(Ljava/lang/Object;)Z
    goto :next_event

    :finish
    invoke-direct {p0, v6}, Lcom/lumivane/livewallpaper/WallpaperDescription;->outcome([I)I
    move-result v4
    iput v4, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->code:I
    const/4 v1, 0x1
    if-ne v4, v1, :left_out
    invoke-direct {p0, v5}, Lcom/lumivane/livewallpaper/WallpaperDescription;->takeFrames(Lcom/lumivane/livewallpaper/ObjectData;)V
    iget-object v4, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->objects:Ljava/util/ArrayList;
    invoke-virtual {v4, v5}, Ljava/util/ArrayList;->add(Ljava/lang/Object;)Z
    :left_out
    return-void
.end method

# Index of an object's element name in ELEMENTS, -1 for another name. p0 name, v0 names, v1 index.
.method private static elementIndex(Ljava/lang/String;)I
    .registers 4

    sget-object v0, Lcom/lumivane/livewallpaper/WallpaperDescription;->ELEMENTS:[Ljava/lang/String;
    const/4 v1, 0x0
    :next
    array-length v2, v0
    if-ge v1, v2, :unknown
    aget-object v2, v0, v1
    invoke-virtual {v2, p0}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v2
    if-nez v2, :found
    add-int/lit8 v1, v1, 0x1
    goto :next
    :unknown
    const/4 v1, -0x1
    :found
    return v1
.end method

# The object's outcome from its elements' outcomes, in the order the desktop reads them; the
# animation also needs its "frames" element. p0 this, p1 outcomes, v0 index, v1 outcome.
.method private outcome([I)I
    .registers 5

    const/4 v0, 0x0
    :next
    array-length v1, p1
    if-ge v0, v1, :read
    aget v1, p1, v0
    if-eqz v1, :stop
    const/4 v2, 0x2
    if-ne v1, v2, :not_dropped
    return v1
    :not_dropped
    const/4 v2, 0x3
    if-eq v1, v2, :stop
    const/4 v2, 0x1
    if-ne v0, v2, :frames_checked
    iget-boolean v2, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->framesSeen:Z
    if-eqz v2, :stop
    :frames_checked
    add-int/lit8 v0, v0, 0x1
    goto :next

    :stop
    const/4 v1, 0x3
    return v1

    :read
    const/4 v1, 0x1
    return v1
.end method

# The object's frames: the stored names found among the packaged files, up to the first that is
# not. A GIF animation keeps them only when all are found; otherwise it takes its frames from
# its GIF file when the wallpaper starts. p0 this, p1 object, v0 stored, v1 found, v2 index,
# v3 a name, v4 count.
.method private takeFrames(Lcom/lumivane/livewallpaper/ObjectData;)V
    .registers 7

    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->storedFrames:Ljava/util/ArrayList;
    new-instance v1, Ljava/util/ArrayList;
    invoke-direct {v1}, Ljava/util/ArrayList;-><init>()V
    const/4 v2, 0x0
    invoke-virtual {v0}, Ljava/util/ArrayList;->size()I
    move-result v4

    :next
    if-ge v2, v4, :taken
    invoke-virtual {v0, v2}, Ljava/util/ArrayList;->get(I)Ljava/lang/Object;
    move-result-object v3
    check-cast v3, Ljava/lang/String;
    invoke-direct {p0, v3}, Lcom/lumivane/livewallpaper/WallpaperDescription;->resolve(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v3
    if-eqz v3, :taken
    invoke-virtual {v1, v3}, Ljava/util/ArrayList;->add(Ljava/lang/Object;)Z
    add-int/lit8 v2, v2, 0x1
    goto :next

    :taken
    iget v3, p1, Lcom/lumivane/livewallpaper/ObjectData;->animationType:I
    const/4 v0, 0x1
    if-eq v3, v0, :keep
    invoke-virtual {v1}, Ljava/util/ArrayList;->size()I
    move-result v3
    if-eq v3, v4, :keep
    invoke-virtual {v1}, Ljava/util/ArrayList;->clear()V

    :keep
    invoke-virtual {v1}, Ljava/util/ArrayList;->size()I
    move-result v3
    new-array v3, v3, [Ljava/lang/String;
    invoke-virtual {v1, v3}, Ljava/util/ArrayList;->toArray([Ljava/lang/Object;)[Ljava/lang/Object;
    move-result-object v3
    check-cast v3, [Ljava/lang/String;
    iput-object v3, p1, Lcom/lumivane/livewallpaper/ObjectData;->frames:[Ljava/lang/String;
    return-void
.end method

# The packaged name of a path: the path itself, else its file name; null when neither is
# packaged. An empty path counts as found. p0 this, p1 path, v0 names, v1 a value, v2 index.
.method private resolve(Ljava/lang/String;)Ljava/lang/String;
    .registers 5

    invoke-virtual {p1}, Ljava/lang/String;->length()I
    move-result v1
    if-nez v1, :not_empty
    return-object p1

    :not_empty
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->assetNames:Ljava/util/Set;
    invoke-interface {v0, p1}, Ljava/util/Set;->contains(Ljava/lang/Object;)Z
    move-result v1
    if-eqz v1, :by_file_name
    return-object p1

    :by_file_name
    const/16 v1, 0x2f
    invoke-virtual {p1, v1}, Ljava/lang/String;->lastIndexOf(I)I
    move-result v2
    const/16 v1, 0x5c
    invoke-virtual {p1, v1}, Ljava/lang/String;->lastIndexOf(I)I
    move-result v1
    invoke-static {v1, v2}, Ljava/lang/Math;->max(II)I
    move-result v2
    add-int/lit8 v2, v2, 0x1
    invoke-virtual {p1, v2}, Ljava/lang/String;->substring(I)Ljava/lang/String;
    move-result-object p1
    invoke-interface {v0, p1}, Ljava/util/Set;->contains(Ljava/lang/Object;)Z
    move-result v1
    if-eqz v1, :missing
    return-object p1

    :missing
    const/4 p1, 0x0
    return-object p1
.end method

# Records the first fault of the element being read. p0 this, p1 fault (2 or 3), v0 code.
.method private fail(I)V
    .registers 4

    iget v0, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->code:I
    const/4 v1, 0x1
    if-ne v0, v1, :already
    iput p1, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->code:I
    :already
    return-void
.end method

# The attribute's text, null when missing. p0 this, p1 name, v0 parser.
.method private attribute(Ljava/lang/String;)Ljava/lang/String;
    .registers 4

    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperDescription;->parser:Lorg/xmlpull/v1/XmlPullParser;
    const/4 v1, 0x0
    invoke-interface {v0, v1, p1}, Lorg/xmlpull/v1/XmlPullParser;->getAttributeValue(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0
    return-object v0
.end method

# A required integer attribute; fallback (may be null) stands in for a missing one. A missing or
# invalid value ends the reading. p0 this, p1 name, p2 fallback, v0 text then value.
.method private requiredInt(Ljava/lang/String;Ljava/lang/String;)I
    .registers 5

    invoke-direct {p0, p1}, Lcom/lumivane/livewallpaper/WallpaperDescription;->attribute(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0
    if-nez v0, :present
    move-object v0, p2
    if-eqz v0, :invalid

    :present
    :try_start
    invoke-virtual {v0}, Ljava/lang/String;->trim()Ljava/lang/String;
    move-result-object v0
    invoke-static {v0}, Ljava/lang/Integer;->parseInt(Ljava/lang/String;)I
    move-result v0
    :try_end
    .catch Ljava/lang/NumberFormatException; {:try_start .. :try_end} :invalid
    return v0

    :invalid
    const/4 v0, 0x3
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->fail(I)V
    const/4 v0, 0x0
    return v0
.end method

# An integer attribute with a default for a missing or invalid value.
# p0 this, p1 name, p2 default, v0 text then value.
.method private intOr(Ljava/lang/String;I)I
    .registers 5

    invoke-direct {p0, p1}, Lcom/lumivane/livewallpaper/WallpaperDescription;->attribute(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0
    if-eqz v0, :missing
    :try_start
    invoke-virtual {v0}, Ljava/lang/String;->trim()Ljava/lang/String;
    move-result-object v0
    invoke-static {v0}, Ljava/lang/Integer;->parseInt(Ljava/lang/String;)I
    move-result v0
    :try_end
    .catch Ljava/lang/NumberFormatException; {:try_start .. :try_end} :missing
    return v0

    :missing
    return p2
.end method

# A required boolean attribute: "True" or "False" in any letter case, or a number (0 false).
# Missing or invalid ends the reading. p0 this, p1 name, v0 text, v1-v2 number, v3 a value.
.method private requiredBool(Ljava/lang/String;)Z
    .registers 7

    invoke-direct {p0, p1}, Lcom/lumivane/livewallpaper/WallpaperDescription;->attribute(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0
    if-eqz v0, :invalid
    invoke-virtual {v0}, Ljava/lang/String;->trim()Ljava/lang/String;
    move-result-object v0
    const-string v3, "True"
    invoke-virtual {v3, v0}, Ljava/lang/String;->equalsIgnoreCase(Ljava/lang/String;)Z
    move-result v3
    if-eqz v3, :not_true
    return v3

    :not_true
    const-string v3, "False"
    invoke-virtual {v3, v0}, Ljava/lang/String;->equalsIgnoreCase(Ljava/lang/String;)Z
    move-result v3
    if-eqz v3, :number
    const/4 v3, 0x0
    return v3

    :number
    :try_start
    invoke-static {v0}, Ljava/lang/Double;->parseDouble(Ljava/lang/String;)D
    move-result-wide v1
    :try_end
    .catch Ljava/lang/NumberFormatException; {:try_start .. :try_end} :invalid
    invoke-static {v1, v2}, Ljava/lang/Double;->isNaN(D)Z
    move-result v3
    if-nez v3, :invalid
    invoke-static {v1, v2}, Ljava/lang/Double;->isInfinite(D)Z
    move-result v3
    if-nez v3, :invalid
    const-wide/16 v3, 0x0
    cmpl-double v3, v1, v3
    if-eqz v3, :false
    const/4 v3, 0x1
    :false
    return v3

    :invalid
    const/4 v3, 0x3
    invoke-direct {p0, v3}, Lcom/lumivane/livewallpaper/WallpaperDescription;->fail(I)V
    const/4 v3, 0x0
    return v3
.end method

# A picture attribute: its packaged name, empty when missing; a picture that is not packaged
# drops the object. p0 this, p1 name, v0 text then name.
.method private picture(Ljava/lang/String;)Ljava/lang/String;
    .registers 4

    invoke-direct {p0, p1}, Lcom/lumivane/livewallpaper/WallpaperDescription;->attribute(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0
    if-nez v0, :present
    const-string v0, ""
    :present
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->resolve(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0
    if-nez v0, :found
    const/4 v0, 0x2
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->fail(I)V
    const-string v0, ""
    :found
    return-object v0
.end method

# Reads the attributes of the object's element number index (see ELEMENTS) into object.
# p0 this, p1 index, p2 object, v0 effect, v1 name, v2 a value.
.method private readElement(ILcom/lumivane/livewallpaper/ObjectData;)V
    .registers 6

    packed-switch p1, :elements
    return-void

    :basic
    invoke-direct {p0, p2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->readBasic(Lcom/lumivane/livewallpaper/ObjectData;)V
    return-void

    :animation
    invoke-direct {p0, p2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->readAnimation(Lcom/lumivane/livewallpaper/ObjectData;)V
    return-void

    :rotate
    iget-object v0, p2, Lcom/lumivane/livewallpaper/ObjectData;->rotateEffect:Lcom/lumivane/livewallpaper/Effect;
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->readEffect(Lcom/lumivane/livewallpaper/Effect;)V
    const-string v1, "direction"
    const/4 v2, 0x0
    invoke-direct {p0, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v2
    iput v2, v0, Lcom/lumivane/livewallpaper/Effect;->direction:I
    return-void

    :move
    iget-object v0, p2, Lcom/lumivane/livewallpaper/ObjectData;->moveEffect:Lcom/lumivane/livewallpaper/Effect;
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->readEffect(Lcom/lumivane/livewallpaper/Effect;)V
    const-string v1, "fromX"
    const/4 v2, 0x0
    invoke-direct {p0, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v2
    iput v2, v0, Lcom/lumivane/livewallpaper/Effect;->moveFromX:I
    const-string v1, "fromY"
    const/4 v2, 0x0
    invoke-direct {p0, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v2
    iput v2, v0, Lcom/lumivane/livewallpaper/Effect;->moveFromY:I
    const-string v1, "toX"
    const/4 v2, 0x0
    invoke-direct {p0, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v2
    iput v2, v0, Lcom/lumivane/livewallpaper/Effect;->moveToX:I
    const-string v1, "toY"
    const/4 v2, 0x0
    invoke-direct {p0, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v2
    iput v2, v0, Lcom/lumivane/livewallpaper/Effect;->moveToY:I
    return-void

    :resize
    iget-object v0, p2, Lcom/lumivane/livewallpaper/ObjectData;->resizeEffect:Lcom/lumivane/livewallpaper/Effect;
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->readEffect(Lcom/lumivane/livewallpaper/Effect;)V
    const-string v1, "fromMulti"
    const/4 v2, 0x1
    invoke-direct {p0, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v2
    iput v2, v0, Lcom/lumivane/livewallpaper/Effect;->resizeFrom:I
    const-string v1, "toMulti"
    const/4 v2, 0x1
    invoke-direct {p0, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v2
    iput v2, v0, Lcom/lumivane/livewallpaper/Effect;->resizeTo:I
    return-void

    :fade
    iget-object v0, p2, Lcom/lumivane/livewallpaper/ObjectData;->fadeEffect:Lcom/lumivane/livewallpaper/Effect;
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->readEffect(Lcom/lumivane/livewallpaper/Effect;)V
    const-string v1, "fromTrans"
    const/4 v2, 0x1
    invoke-direct {p0, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v2
    iput v2, v0, Lcom/lumivane/livewallpaper/Effect;->fadeFrom:I
    const-string v1, "toTrans"
    const/4 v2, 0x1
    invoke-direct {p0, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v2
    iput v2, v0, Lcom/lumivane/livewallpaper/Effect;->fadeTo:I
    return-void

    :elements
    .packed-switch 0x0
        :basic
        :animation
        :rotate
        :move
        :resize
        :fade
    .end packed-switch
.end method

# "basic": placement, picture, opacity and appearance. p0 this, p1 object, v0 name, v1 a value,
# v2 no fallback.
.method private readBasic(Lcom/lumivane/livewallpaper/ObjectData;)V
    .registers 5

    const/4 v2, 0x0
    const-string v0, "left"
    invoke-direct {p0, v0, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredInt(Ljava/lang/String;Ljava/lang/String;)I
    move-result v1
    iput v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->left:I
    const-string v0, "top"
    invoke-direct {p0, v0, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredInt(Ljava/lang/String;Ljava/lang/String;)I
    move-result v1
    iput v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->top:I
    const-string v0, "width"
    invoke-direct {p0, v0, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredInt(Ljava/lang/String;Ljava/lang/String;)I
    move-result v1
    iput v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->width:I
    const-string v0, "height"
    invoke-direct {p0, v0, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredInt(Ljava/lang/String;Ljava/lang/String;)I
    move-result v1
    iput v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->height:I
    const-string v0, "basicImage"
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->picture(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v1
    iput-object v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->image:Ljava/lang/String;
    const-string v0, "transparency"
    const-string v1, "100"
    invoke-direct {p0, v0, v1}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredInt(Ljava/lang/String;Ljava/lang/String;)I
    move-result v1
    iput v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->transparency:I
    const-string v0, "appearType"
    invoke-direct {p0, v0, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredInt(Ljava/lang/String;Ljava/lang/String;)I
    move-result v1
    iput v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->appearType:I
    const-string v0, "appearTime"
    invoke-direct {p0, v0, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredInt(Ljava/lang/String;Ljava/lang/String;)I
    move-result v1
    iput v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->appearTime:I
    const-string v0, "maintainPosition"
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredBool(Ljava/lang/String;)Z
    move-result v1
    iput-boolean v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->maintainPosition:Z
    const-string v0, "disappearAfterAllEnd"
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredBool(Ljava/lang/String;)Z
    move-result v1
    iput-boolean v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->disappearOnEnd:Z
    return-void
.end method

# "animation": the frame animation's values. Its GIF file is looked for only when the player
# needs it (an active GIF animation), so an unused GIF of another machine drops nothing.
# p0 this, p1 object, v0 name, v1 a value, v2 no fallback, v3 effect.
.method private readAnimation(Lcom/lumivane/livewallpaper/ObjectData;)V
    .registers 6

    iget-object v3, p1, Lcom/lumivane/livewallpaper/ObjectData;->animationEffect:Lcom/lumivane/livewallpaper/Effect;
    const/4 v2, 0x0
    const-string v0, "activity"
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredBool(Ljava/lang/String;)Z
    move-result v1
    iput-boolean v1, v3, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    const-string v0, "afterEnd"
    invoke-direct {p0, v0, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v1
    iput v1, v3, Lcom/lumivane/livewallpaper/Effect;->afterEnd:I
    const-string v0, "animationType"
    invoke-direct {p0, v0, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredInt(Ljava/lang/String;Ljava/lang/String;)I
    move-result v1
    iput v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->animationType:I

    const-string v0, "gifFile"
    iget-boolean v1, v3, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    if-eqz v1, :unused_gif
    iget v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->animationType:I
    const/4 v2, 0x1
    if-eq v1, v2, :unused_gif
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->picture(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v1
    goto :gif_known
    :unused_gif
    const-string v1, ""
    :gif_known
    iput-object v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->gifFile:Ljava/lang/String;

    const/4 v2, 0x0
    const-string v0, "interval"
    invoke-direct {p0, v0, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredInt(Ljava/lang/String;Ljava/lang/String;)I
    move-result v1
    iput v1, v3, Lcom/lumivane/livewallpaper/Effect;->interval:I
    return-void
.end method

# The values every effect element carries. p0 this, p1 effect, v0 name, v1 a value, v2 default.
.method private readEffect(Lcom/lumivane/livewallpaper/Effect;)V
    .registers 5

    const/4 v2, 0x0
    const-string v0, "activity"
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperDescription;->requiredBool(Ljava/lang/String;)Z
    move-result v1
    iput-boolean v1, p1, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    const-string v0, "interval"
    invoke-direct {p0, v0, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v1
    iput v1, p1, Lcom/lumivane/livewallpaper/Effect;->interval:I
    const-string v0, "step"
    invoke-direct {p0, v0, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v1
    iput v1, p1, Lcom/lumivane/livewallpaper/Effect;->step:I
    const-string v0, "afterEnd"
    invoke-direct {p0, v0, v2}, Lcom/lumivane/livewallpaper/WallpaperDescription;->intOr(Ljava/lang/String;I)I
    move-result v1
    iput v1, p1, Lcom/lumivane/livewallpaper/Effect;->afterEnd:I
    return-void
.end method
