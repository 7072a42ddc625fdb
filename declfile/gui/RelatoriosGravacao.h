#pragma once

// The findings report of the last consistency run, from the recording pages
// (kept apart from the writer's record types).
void VisualizaErrosGravacao();
void ImprimeErrosGravacao();
