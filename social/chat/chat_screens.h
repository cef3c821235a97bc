// The registry rows of the chat screen and its two row views, each with the builder of its
// prefab. None is a link target. Added once by the composition root. Main thread only.
#pragma once

void RegisterChatScreens();
