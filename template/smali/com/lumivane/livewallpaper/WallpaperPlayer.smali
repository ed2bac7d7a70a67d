# The live wallpaper service: the system binds to it and asks it for one engine per surface.
.class public Lcom/lumivane/livewallpaper/WallpaperPlayer;
.super Landroid/service/wallpaper/WallpaperService;
.source "WallpaperPlayer.java"


# p0 this.
.method public constructor <init>()V
    .registers 1

    invoke-direct {p0}, Landroid/service/wallpaper/WallpaperService;-><init>()V

    return-void
.end method

# One engine per surface the system shows the wallpaper on. p0 this, v0 the engine.
.method public onCreateEngine()Landroid/service/wallpaper/WallpaperService$Engine;
    .registers 2

    new-instance v0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;

    invoke-direct {v0, p0}, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;-><init>(Lcom/lumivane/livewallpaper/WallpaperPlayer;)V

    return-object v0
.end method
