#pragma once
// Fills the coordinator creators with every feature coordinator the app has, before the hub
// starts; features not built yet leave their row empty.

namespace VantraAmbrel {

void registerCoordinatorCreators();

} // namespace VantraAmbrel
