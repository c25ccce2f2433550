#pragma once
// HTTP(S) through the browser's fetch, with the same limits as the desktop's: the whole
// request within its total time (the browser gives no separate connect time), a body past
// the byte limit is abandoned and an error. Answers come on the page's thread.
#include "runtime/services/HttpFetcher.h"

namespace plat {

class WebFetcher : public rt::HttpFetcher {
public:
    void fetch(Request request) override;
};

}  // namespace plat
