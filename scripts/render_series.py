"""Draws the last period of a time series of `lumek-host postproc --vtk` with ParaView: the
mesh coloured by a nodal variable of that period (concentration or temperature when it has one),
the element edges, and the velocities as arrows at the element centres. Then checks that the
picture shows the colour map (many colours), since ParaView also saves a picture of nothing.

    pvpython render_series.py COLLECTION.pvd PICTURE.png
"""
import sys

from paraview.simple import (CellCenters, ColorBy, CreateView, GetColorTransferFunction, GetScalarBar, Glyph,
                             PVDReader, SaveScreenshot, Show, Text)

collection, picture = sys.argv[1], sys.argv[2]
reader = PVDReader(FileName=collection)
reader.UpdatePipelineInformation()
steps = list(reader.TimestepValues)
if not steps:
    sys.exit("render_series: %s holds no time step" % collection)
last = steps[-1]
reader.UpdatePipeline(last)
names = list(reader.PointData.keys())
preferred = [n for n in ("Concentration", "Temperature", "Pressure", "Head", "Saturation") if n in names]
if not preferred:
    sys.exit("render_series: time step %g has no nodal variable" % last)
variable = preferred[0]

view = CreateView("RenderView")
view.ViewSize = [1200, 700]
view.ViewTime = last
view.OrientationAxesVisibility = 0
view.Background = [1, 1, 1]
try:
    view.UseColorPaletteForBackground = 0
except AttributeError:
    pass

surface = Show(reader, view)
surface.SetRepresentationType("Surface With Edges")
surface.EdgeColor = [0.35, 0.35, 0.35]
ColorBy(surface, ("POINTS", variable))
surface.RescaleTransferFunctionToDataRange(True, False)
lut = GetColorTransferFunction(variable)
lut.ApplyPreset("Viridis (matplotlib)", True)
surface.SetScalarBarVisibility(view, True)
bar = GetScalarBar(lut, view)
bar.Title = variable
bar.ComponentTitle = ""
bar.TitleColor = bar.LabelColor = [0, 0, 0]
bar.TitleFontSize = bar.LabelFontSize = 14
bar.WindowLocation = "Any Location"
bar.Position = [0.88, 0.25]
bar.ScalarBarLength = 0.5

if "Velocity" in reader.CellData.keys():
    centres = CellCenters(Input=reader)
    arrows = Glyph(Input=centres, GlyphType="Arrow")
    arrows.OrientationArray = ["POINTS", "Velocity"]
    arrows.ScaleArray = ["POINTS", "Velocity"]
    bounds = reader.GetDataInformation().GetBounds()
    largest = max(abs(v) for v in reader.CellData["Velocity"].GetRange(-1)) or 1.0
    arrows.ScaleFactor = 0.06 * (bounds[1] - bounds[0]) / largest
    shown = Show(arrows, view)
    shown.ColorArrayName = ["POINTS", ""]
    shown.DiffuseColor = shown.AmbientColor = [0.85, 0.1, 0.1]

title = Text(Text="%s and velocity at time step %g (period %d of %d)" % (variable, last, len(steps), len(steps)))
label = Show(title, view)
label.Color = [0, 0, 0]
label.FontSize = 14
label.WindowLocation = "Upper Center"

view.InteractionMode = "2D"
view.ResetCamera()
view.CameraParallelProjection = 1
view.ResetCamera()
view.GetActiveCamera().Zoom(1.3)
SaveScreenshot(picture, view, ImageResolution=[1200, 700])

from vtkmodules.vtkIOImage import vtkPNGReader  # noqa: E402

png = vtkPNGReader()
png.SetFileName(picture)
png.Update()
pixels = png.GetOutput().GetPointData().GetScalars()
colours = {pixels.GetTuple(i)[:3] for i in range(0, pixels.GetNumberOfTuples(), 7)}
if len(colours) < 50:
    sys.exit("render_series: %s shows %d colours only: the series was not drawn" % (picture, len(colours)))
print("render_series: %s: time step %g of %s, %s, %d colours" % (picture, last, collection, variable, len(colours)))
