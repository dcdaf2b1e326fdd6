/*
 * Replaces the placeholder in a menu text with the news, at once if RemoteConfig already holds
 * some, otherwise when Newsflash fires.
 */
#include "game/services/load_news.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/services/remote_config.h"

namespace game {

void LoadNews::Awake() {
  if (!RemoteConfig::RemoteNews.empty()) {
    LoadNewstext();
    return;
  }
  engine::Ref<LoadNews> self(*this);
  RemoteConfig::Newsflash.Subscribe([self] {
    if (self) self->LoadNewstext();
  });
}

void LoadNews::LoadNewstext() {
  if (!text) return;
  std::string shown = text->text;
  const std::string news = RemoteConfig::RemoteNews;
  const std::string mark = placeholder;
  // The search resumes behind the inserted news; news that itself contained the placeholder would
  // otherwise be replaced forever.
  for (auto at = shown.find(mark); at != std::string::npos; at = shown.find(mark, at + news.size()))
    shown.replace(at, mark.size(), news);
  text->text = shown;
  if (banner) banner->SetActive(shown.find(mark) == std::string::npos);
}

}  // namespace game
