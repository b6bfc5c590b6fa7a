#include "engine/platform/Origin_Clock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

// A synchronous request: the page has no thread to wait on, and its own server answers at once. The
// query string keeps any cache between the page and its server from answering with an old Date.
EM_JS(char*, Buzzoff_Origin_Date, (), {
  var text;
  try {
    var request = new XMLHttpRequest();
    request.open('HEAD', location.pathname + '?clock=' + Date.now() + Math.random(), false);
    request.setRequestHeader('Cache-Control', 'no-store');
    request.send(null);
    var date = request.getResponseHeader('Date');
    text = date ? 'D' + date : 'Ethe page server sent no Date header (status ' + request.status + ')';
  } catch (e) { text = 'Ethe page server cannot be asked: ' + e; }
  var size = lengthBytesUTF8(text) + 1;
  var copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

bool Origin_Clock::Available() { return true; }

std::optional<std::string> Origin_Clock::Date_Header(std::string& error) {
  char* answer = Buzzoff_Origin_Date();
  std::string text = answer ? answer : "Eno answer";
  std::free(answer);
  if (text.empty() || text[0] != 'D') {
    error = text.empty() ? "no answer" : text.substr(1);
    return std::nullopt;
  }
  return text.substr(1);
}
#else
bool Origin_Clock::Available() { return false; }

std::optional<std::string> Origin_Clock::Date_Header(std::string& error) {
  error = "no page origin outside a browser";
  return std::nullopt;
}
#endif
