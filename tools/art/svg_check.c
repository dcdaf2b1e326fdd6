/* Rasterises SVG files the way the game does (SDL_image's built-in SVG reader) and saves PNGs,
 * so an artist sees exactly what the game will show. Not part of the build.
 *
 *   cc -O1 -o /tmp/svg_check tools/art/svg_check.c $(sdl2-config --cflags --libs) -lSDL2_image
 *   /tmp/svg_check SIZE OUT_DIR file.svg...
 *
 * SIZE is the output height in pixels (0 keeps the authored size). Each file is written to
 * OUT_DIR with '/' in its path replaced by '_'. Exits 1 if any file could not be read.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: %s SIZE OUT_DIR file.svg...\n", argv[0]);
    return 2;
  }
  int size = atoi(argv[1]);
  int failed = 0;
  for (int i = 3; i < argc; ++i) {
    SDL_RWops* rw = SDL_RWFromFile(argv[i], "rb");
    if (!rw) {
      fprintf(stderr, "%s: %s\n", argv[i], SDL_GetError());
      failed = 1;
      continue;
    }
    SDL_Surface* s = size > 0 ? IMG_LoadSizedSVG_RW(rw, size, size) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!s) {
      fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
      failed = 1;
      continue;
    }
    char name[1024];
    snprintf(name, sizeof name, "%s", argv[i]);
    for (char* c = name; *c; ++c)
      if (*c == '/') *c = '_';
    char out[1400];
    snprintf(out, sizeof out, "%s/%s.png", argv[2], name);
    if (IMG_SavePNG(s, out) != 0) {
      fprintf(stderr, "%s: %s\n", out, IMG_GetError());
      failed = 1;
    }
    SDL_FreeSurface(s);
  }
  return failed;
}
