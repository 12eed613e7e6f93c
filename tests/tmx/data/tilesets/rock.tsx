<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="rock" tilewidth="16" tileheight="16" spacing="2" margin="1" tilecount="6" columns="3">
 <tileoffset x="0" y="4"/>
 <image source="../images/rock.png" width="52" height="36"/>
</tileset>
