#pragma once

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle { Normal, Bold };

// The interface font (DejaVu Sans) opened once per pixel size and style for the whole run.
class FontCache {
 public:
  // nullptr (with one logged error) when the font file or SDL_ttf is unavailable.
  static TTF_Font* Get(int pixelSize, FontStyle style = FontStyle::Normal);
  static void CloseAll();
};

}  // namespace engine
