#include "app/App.h"

namespace app {

void attachServices(App& app) {
    // Nothing attached yet: the store, tilt, sound and lifecycle services add themselves
    // here (runtime().setService<...>() and the views in app.services()).
    (void)app;
}

}  // namespace app
